/*
 * Checks the choice of a UTM zone in three ways: tables of border points, 200000 random points
 * compared with GeographicLib, and the closest doubles around the latitude limits. standard_zone
 * takes latitude and longitude and follows the exceptions of Norway and Svalbard, with 0 for UPS,
 * while nearest_zone sees the longitude alone, so Bergen is in 32 for the first and 31 for the
 * second. The tests share no state.
 */
#include "globe/zones.h"

#include <gtest/gtest.h>

#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Many borders have a row on each side: at 78 north, 20.9999 east is still zone 33 and 21.0 is
// already 35. A western edge belongs to its zone, so a lookup that took < for <= there would fail
// a row.
TEST(StandardZone, ExceptionsPolesAndEdges) {
  struct Case {
    double lat;
    double lon;
    std::int32_t zone;
    const char* what;
  };
  // Zones as GeoConvert 2.1.2 gives them (`GeoConvert -u`), 0 for UPS.
  // clang-format off
  const Case cases[] = {
      // lat      lon       zone
      {60.39,     5.32,     32, "Bergen: Norway's exception"},
      {56.0,      3.0,      32, "Norway's south-west corner"},
      {55.9999,   3.5,      31, "just south of band V"},
      {63.9999,   3.0,      32, "just south of band W"},
      {64.0,      3.5,      31, "band W has no exception"},
      {71.9999,   8.0,      32, "band W, Svalbard's longitudes"},
      {72.0,      8.9999,   31, "Svalbard, 31X"},
      {72.0,      9.0,      33, "Svalbard, 33X from 9 east"},
      {78.0,     20.9999,   33, "33X up to 21 east"},
      {78.0,     21.0,      35, "35X from 21 east"},
      {78.0,     32.9999,   35, "35X up to 33 east"},
      {78.0,     33.0,      37, "37X from 33 east"},
      {78.0,     41.9999,   37, "37X up to 42 east"},
      {78.0,     42.0,      38, "38X, past the exceptions"},
      {83.9999,  10.0,      33, "the last of UTM in the north"},
      {84.0,      0.0,       0, "84 north is UPS"},
      {90.0,      0.0,       0, "north pole"},
      {-80.0,    10.0,      32, "80 south is UTM"},
      {-80.0001, 10.0,       0, "south of 80 south is UPS"},
      {-90.0,     0.0,       0, "south pole"},
      {0.0,     180.0,       1, "antimeridian from the east: zone 1"},
      {0.0,    -180.0,       1, "antimeridian from the west: zone 1"},
      {0.0,     179.9999,   60, "just west of the antimeridian"},
      {-33.9,   151.2,      56, "Sydney"},
      {40.7,    -74.0,      18, "New York"},
      {0.0,       3.0,      31, "a central meridian"},
      {0.0,       6.0,      32, "an edge belongs to the zone east of it"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(globe::standard_zone(c.lat, c.lon), c.zone);
  }
}

TEST(StandardZone, AgreesWithGeographicLibOverTheGlobe) {
  // The fixed seed repeats the same points on each run with one standard library, so a mismatch
  // can be reproduced.
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> lat(-90.0, 90.0);
  std::uniform_real_distribution<double> lon(-180.0, 180.0);
  // Half of the draws inside the exceptions' boxes, where the rules differ
  // from the plain bands.
  std::uniform_real_distribution<double> box_lat(54.0, 86.0);
  // The box reaches two degrees past the exceptions, which lie within 56 to 84 north and 0 to 42
  // east, so the draws cross their outer edges too.
  std::uniform_real_distribution<double> box_lon(-2.0, 44.0);
  for (int i = 0; i < 200000; ++i) {
    const bool boxed = i % 2 == 0;
    const double la = boxed ? box_lat(random) : lat(random);
    const double lo = boxed ? box_lon(random) : lon(random);
    // ASSERT stops at the first mismatch; EXPECT could report thousands of points for one wrong
    // rule.
    ASSERT_EQ(globe::standard_zone(la, lo),
              GeographicLib::UTMUPS::StandardZone(la, lo))
        << la << " " << lo;
  }
}

// Longitudes wrap by full turns before the band is counted: 545 less 720 is -175, 5 degrees east
// of -180 and so in band 1.
TEST(NearestZone, SixDegreeBandsAnyLongitude) {
  struct Case {
    double lon;
    std::int32_t zone;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // lon       zone
      {5.32,       31, "Bergen keeps its band's zone"},
      {0.0,        31, "Greenwich"},
      {-0.0,       31, "minus zero is Greenwich"},
      {-0.5,       30, "west of Greenwich"},
      {-180.0,      1, "the antimeridian"},
      {180.0,       1, "the antimeridian from the east"},
      {179.9999,   60, "the last band"},
      {360.0,      31, "a full turn"},
      {-190.0,     59, "past the antimeridian westward: 170 east"},
      {545.0,       1, "over a turn and a half: 175 west"},
      {-1e-12,     30, "just west of Greenwich"},
      {363.0,      31, "beyond a turn"},
      {-357.0,     31, "a turn west"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(globe::nearest_zone(c.lon), c.zone);
  }
}

// The range is -80 inclusive to 84 exclusive. nextafter gives the adjacent double, so a comparison
// with even a tiny tolerance would fail, and NaN counts as outside.
TEST(StandardZone, LatitudesOfUtm) {
  EXPECT_TRUE(globe::in_utm_latitudes(-80.0));
  EXPECT_TRUE(globe::in_utm_latitudes(std::nextafter(84.0, 0.0)));
  EXPECT_FALSE(globe::in_utm_latitudes(84.0));
  EXPECT_FALSE(globe::in_utm_latitudes(std::nextafter(-80.0, -90.0)));
  EXPECT_FALSE(
      globe::in_utm_latitudes(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
