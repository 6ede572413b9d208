// The text output of one run is the input of the next: each form written
// by --to reads back with --from, height included, to the same station
// within the accuracy of the closed formulas and of the decimals written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::run_filter;

struct Point {
  std::string name;
  double lon;  // degrees
  double lat;
  double h;
};

// Within 3 degrees of a central meridian, both hemispheres, near the poles'
// reach of UTM, a zone edge, a minute that rounds up to 60 seconds.
std::vector<Point> stations() {
  return {
      {"P1", 2.5, 45.25, 100.0},        {"P2", -70.5, -33.5, 12.5},
      {"P3", 5.999999, 0.00001, 0.0},   {"P4", 6.0, -0.00001, -10.0},
      {"P5", 20.0, 83.9, 3000.0},       {"P6", -176.5, -79.9, 8848.0},
      {"P7", 2.9999999999, -12.0, 1.0},
  };
}

std::string input_of(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %.10f %.10f %.4f\n", p.name.c_str(),
                  p.lon, p.lat, p.h);
    text += line;
  }
  return text;
}

TEST(RoundTrip, EachFormReadsBackWithItsHeight) {
  struct Case {
    const char* form;
    double angle;   // degrees
    double height;  // metres
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {"utm",     1.4e-7, 1e-4,  "closed formulas: 1e-7 grads each way"},
      {"grads",   1e-9,   1e-4,  "9 decimals"},
      {"dms",     1e-9,   1e-4,  "5 decimals of seconds"},
      {"xyz",     3e-9,   2e-4,  "0.1 mm of X, Y, Z is 1e-9 degree"},
  };
  // clang-format on
  const std::vector<Point> points = stations();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const convert_test::FilterRun there = run_filter(
        {"--from", "degrees", "--names", "--to", c.form}, {input_of(points)});
    ASSERT_EQ(there.status, 0) << there.output;
    const convert_test::FilterRun back = run_filter(
        {"--from", c.form, "--names", "--to", "degrees"}, {there.output});
    ASSERT_EQ(back.status, 0) << there.output << back.output;
    std::istringstream lines(back.output);
    for (const Point& p : points) {
      std::string name;
      double lon = 0, lat = 0, h = 0;
      ASSERT_TRUE(lines >> name >> lon >> lat >> h);
      SCOPED_TRACE(name);
      EXPECT_EQ(name, p.name);
      EXPECT_NEAR(lon, p.lon, c.angle);
      EXPECT_NEAR(lat, p.lat, c.angle);
      EXPECT_NEAR(h, p.h, c.height);
    }
  }
}

}  // namespace
