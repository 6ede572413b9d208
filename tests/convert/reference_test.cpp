// The filter's text output against GeographicLib's command-line tools
// (Debian's geographiclib-tools: GeoConvert for UTM, CartConvert for
// geocentric coordinates), on stations in both hemispheres, at zone edges
// and near the poles. Skipped, saying so, where the tools are missing.
//
// UTM is held to the program's documented accuracy (docs/accuracy.md): its
// closed formulas keep one correction term, so the error grows with the
// distance from the central meridian, to about 10 mm at 3 degrees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "filter_run.h"
#include "support/scratch_name.h"

namespace {

using convert_test::run_filter;

// Whether `tool` is an executable file in a folder of PATH.
bool have(const char* tool) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && ::access((folder + "/" + tool).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

// Runs `command` with `input` on its standard input; its standard output.
std::string run_tool(const std::string& command, const std::string& input) {
  std::string in = scratch_name("utmgeo3d-reference");
  const int fd = ::mkstemp(in.data());
  if (fd < 0) std::abort();
  ::close(fd);
  std::ofstream(in) << input;
  const std::string out = in + ".out";
  const std::string line = command + " <" + in + " >" + out;
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  std::ifstream result(out);
  std::string text{std::istreambuf_iterator<char>(result),
                   std::istreambuf_iterator<char>()};
  std::remove(in.c_str());
  std::remove(out.c_str());
  return text;
}

struct Station {
  double lon;  // degrees
  double lat;
  double h;
  const char* what;
};

// clang-format off
const Station kStations[] = {
    {2.5,        45.25,    100.0, "zone 31, 0.5 degree east of the meridian"},
    {3.0,        0.0,      0.0,   "central meridian on the equator"},
    {0.2,        60.0,     50.0,  "zone 31, 2.8 degrees west"},
    {5.9,        -33.5,    12.5,  "zone 31 south, 2.9 degrees east"},
    {6.0001,     10.0,     0.0,   "zone 32 just past its western edge"},
    {-0.0001,    -10.0,    0.0,   "zone 30 just short of its eastern edge"},
    {-176.5,     -79.9,    8848.0, "zone 1 near the southern end of UTM"},
    {40.0,       83.9,     3000.0, "zone 37 near the northern end of UTM"},
    {174.5,      -41.3,    20.0,  "zone 60, 2.5 degrees west"},
    {-70.5,      -33.5,    700.0, "zone 19, 1.5 degrees west"},
    {139.7,      35.7,     40.0,  "zone 54, 1.3 degrees west"},
};
// clang-format on

// The largest error of UTM, forward or inverse, in metres on the ground, at
// `offset` degrees from the central meridian (docs/accuracy.md).
double utm_bound(double offset) {
  if (offset <= 1.0) return 0.001;
  if (offset <= 2.0) return 0.0035;
  return 0.0115;
}

double offset_of(double lon) {
  const int zone = static_cast<int>(std::floor((lon + 180.0) / 6.0)) + 1;
  return std::fabs(lon - (6.0 * zone - 183.0));
}

std::string degrees_input() {
  std::string text;
  for (const Station& s : kStations) {
    char line[128];
    std::snprintf(line, sizeof line, "%.10f %.10f %.4f\n", s.lon, s.lat, s.h);
    text += line;
  }
  return text;
}

TEST(Reference, UtmAgainstGeoConvertBothWays) {
  if (!have("GeoConvert")) {
    GTEST_SKIP() << "GeoConvert not found: install geographiclib-tools";
  }
  // Forward: our zone, easting and northing against GeoConvert's.
  std::istringstream ours(
      run_filter({"--from", "degrees", "--to", "utm"}, {degrees_input()})
          .output);
  std::string lat_lon;
  for (const Station& s : kStations) {
    char line[64];
    std::snprintf(line, sizeof line, "%.10f %.10f\n", s.lat, s.lon);
    lat_lon += line;
  }
  std::istringstream theirs(run_tool("GeoConvert -u -p 6", lat_lon));
  std::string utm_input;
  for (const Station& s : kStations) {
    SCOPED_TRACE(s.what);
    std::string zone, their_zone;
    double e = 0, n = 0, h = 0, their_e = 0, their_n = 0;
    ASSERT_TRUE(ours >> zone >> e >> n >> h);
    ASSERT_TRUE(theirs >> their_zone >> their_e >> their_n);
    // GeoConvert writes zones below 10 with a leading zero (01s).
    EXPECT_EQ(std::stoi(zone), std::stoi(their_zone));
    EXPECT_EQ(zone.back(), their_zone.back());
    const double bound = utm_bound(offset_of(s.lon));
    EXPECT_NEAR(e, their_e, bound);
    EXPECT_NEAR(n, their_n, bound);
    EXPECT_EQ(h, s.h);
    char line[128];
    std::snprintf(line, sizeof line, "%s %.6f %.6f\n", their_zone.c_str(),
                  their_e, their_n);
    utm_input += line;
  }
  // Inverse: GeoConvert's grid position back to the station.
  std::istringstream back(
      run_filter({"--from", "utm", "--to", "degrees"}, {utm_input}).output);
  for (const Station& s : kStations) {
    SCOPED_TRACE(s.what);
    double lon = 0, lat = 0, h = 0;
    ASSERT_TRUE(back >> lon >> lat >> h);
    const double metres_per_degree = 111320.0;
    const double bound = utm_bound(offset_of(s.lon));
    EXPECT_NEAR(lat, s.lat, bound / metres_per_degree);
    EXPECT_NEAR(
        lon, s.lon,
        bound / (metres_per_degree * std::cos(s.lat * std::numbers::pi / 180)));
  }
}

TEST(Reference, GeocentricAgainstCartConvertToTheMillimetre) {
  if (!have("CartConvert")) {
    GTEST_SKIP() << "CartConvert not found: install geographiclib-tools";
  }
  // The poles' neighbourhood too, where UTM does not reach.
  std::string input = degrees_input();
  input += "10 89.9999 0\n-100 -89.9999 -50\n45 -90 0\n";
  std::string lat_lon_h;
  std::istringstream stations(input);
  double lon = 0, lat = 0, h = 0;
  std::vector<double> heights;
  while (stations >> lon >> lat >> h) {
    char line[128];
    std::snprintf(line, sizeof line, "%.10f %.10f %.4f\n", lat, lon, h);
    lat_lon_h += line;
    heights.push_back(h);
  }
  std::istringstream ours(
      run_filter({"--from", "degrees", "--to", "xyz"}, {input}).output);
  std::istringstream theirs(run_tool("CartConvert -p 6", lat_lon_h));
  std::string xyz_input;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    SCOPED_TRACE(i);
    double x = 0, y = 0, z = 0, tx = 0, ty = 0, tz = 0;
    ASSERT_TRUE(ours >> x >> y >> z);
    ASSERT_TRUE(theirs >> tx >> ty >> tz);
    EXPECT_NEAR(x, tx, 0.001);
    EXPECT_NEAR(y, ty, 0.001);
    EXPECT_NEAR(z, tz, 0.001);
    char line[128];
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", tx, ty, tz);
    xyz_input += line;
  }
  // And back: CartConvert's X, Y, Z to the station's height.
  std::istringstream back(
      run_filter({"--from", "xyz", "--to", "degrees"}, {xyz_input}).output);
  for (std::size_t i = 0; i < heights.size(); ++i) {
    SCOPED_TRACE(i);
    double blon = 0, blat = 0, bh = 0;
    ASSERT_TRUE(back >> blon >> blat >> bh);
    EXPECT_NEAR(bh, heights[i], 0.001);
  }
}

}  // namespace
