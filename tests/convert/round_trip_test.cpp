// The text output of one run is the input of the next: each form written
// by --to reads back with --from, height included, to the same station
// within the accuracy of the closed formulas and of the decimals written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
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

// With --exact the library's inverse and forward meet to nanometres, so a
// station written, read back through another form and written again in
// the first form shows the same digits: a random set over the whole
// globe, with the poles, UPS, Norway, Svalbard and the antimeridian. (A
// station exactly on a zone's edge is not among them: the rounding of
// its first form may put it a hair into the next zone.)
std::string globe_stations() {
  std::string text =
      "N 0 90 10\nS 135 -90 0\nU 10 -80.0001 5\nV 5.32 60.39 20\n"
      "X 20 79 30\nA 179.99999 -10 0\nB -180 84.0001 0\nC 3 0 -50\n";
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> lon(-180.0, 180.0);
  std::uniform_real_distribution<double> lat(-90.0, 90.0);
  std::uniform_real_distribution<double> height(-100.0, 5000.0);
  for (int i = 0; i < 300; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "R%d %.10f %.10f %.4f\n", i, lon(random),
                  lat(random), height(random));
    text += line;
  }
  return text;
}

// The lines of a run's output, each without the minus sign of a value
// that shows as zero: that sign says only on which side of zero the
// rounding fell, as at a pole's X and Y.
std::vector<std::string> shown_values(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string field;
    std::string shown;
    while (fields >> field) {
      if (field[0] == '-' &&
          field.find_first_not_of("0.", 1) == std::string::npos) {
        field.erase(0, 1);
      }
      shown += field + ' ';
    }
    lines.push_back(shown);
  }
  return lines;
}

TEST(RoundTrip, ExactReturnsTheStartToItsLastDigit) {
  struct Case {
    const char* start;  // the form of the start and of the end
    const char* via;
    const char* via_precision;
    std::vector<std::string> end_extra;
    const char* what;
  };
  // The middle step carries one decimal more: N + 5 decimals of a degree
  // are 1.1 times coarser than N decimals of a metre, so at the same -p
  // about one station in eight would come back one in the last digit
  // whatever the method.
  // clang-format off
  const Case cases[] = {
      {"utm",  "degrees", "5", {},                       "utm, degrees, utm"},
      {"xyz",  "utm",     "5", {},                       "xyz, utm, xyz"},
      {"mgrs", "utm",     "4", {"--mgrs-digits", "5"},   "mgrs, utm, mgrs: 1 m"},
      {"mgrs", "utm",     "4", {"--mgrs-digits", "8"},   "mgrs, utm, mgrs: 1 mm"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> end_args = {"--exact", "--names", "--to", c.start};
    end_args.insert(end_args.end(), c.end_extra.begin(), c.end_extra.end());
    std::vector<std::string> start_args = end_args;
    start_args.insert(start_args.end(), {"--from", "degrees"});
    const convert_test::FilterRun start =
        run_filter(start_args, {globe_stations()});
    ASSERT_EQ(start.status, 0) << start.output;
    const convert_test::FilterRun via =
        run_filter({"--exact", "--names", "--from", c.start, "--to", c.via,
                    "-p", c.via_precision},
                   {start.output});
    ASSERT_EQ(via.status, 0) << via.output;
    end_args.insert(end_args.end(), {"--from", c.via});
    const convert_test::FilterRun end = run_filter(end_args, {via.output});
    ASSERT_EQ(end.status, 0) << end.output;
    const std::vector<std::string> want = shown_values(start.output);
    const std::vector<std::string> got = shown_values(end.output);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
  }
}

}  // namespace
