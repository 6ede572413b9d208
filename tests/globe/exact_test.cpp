#include "globe/exact.h"

#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <random>

namespace {

// GeoConvert prints to the micrometre: half of that, and a hair for the
// binary value.
constexpr double kPrinted = 0.5e-6 + 1e-9;

TEST(ExactForward, GeoConvertValues) {
  struct Case {
    double lat;
    double lon;
    std::int32_t zone;
    bool south;
    double easting;
    double northing;
    const char* what;
  };
  // `GeoConvert -u -p 6` of Debian's geographiclib-tools 2.1.2.
  // clang-format off
  const Case cases[] = {
      // lat     lon    zone  south  easting         northing
      {60.39,    5.32,  32, false, 297230.220210,  6700510.175254, "Bergen in 32V"},
      {90.0,     0.0,    0, false, 2000000.0,      2000000.0,      "north pole, UPS"},
      {-90.0,    0.0,    0, true,  2000000.0,      2000000.0,      "south pole, UPS"},
      {84.0,     0.0,    0, false, 2000000.0,      1333272.296316, "84 north, UPS"},
      {-80.0001, 10.0,   0, true,  2193259.994693, 3096031.894363, "below 80 south, UPS"},
      {83.9999, 10.0,   33, false, 441720.950973,  9330613.280578, "top of 33X"},
      {-80.0,   10.0,   32, true,  519384.803296,  1118247.585193, "bottom of UTM"},
      {72.0,     9.0,   33, false, 293363.504110,  7999233.637230, "Svalbard 33X, west edge"},
      {78.0,    41.9999, 37, false, 569598.061809, 8660152.225237, "Svalbard 37X, east edge"},
      {0.0,    180.0,    1, false, 166021.443081,  0.0,            "antimeridian, equator"},
      {-33.9,  151.2,   56, true,  333568.941012,  6247473.336844, "Sydney"},
      {40.7,   -74.0,   18, false, 584482.352282,  4505935.869447, "New York"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globe::Grid g;
    globe::forward(c.lat, c.lon, {c.zone, c.south}, g);
    EXPECT_NEAR(g.easting, c.easting, kPrinted);
    EXPECT_NEAR(g.northing, c.northing, kPrinted);
  }
}

TEST(ExactForward, ConvergenceAndScaleAsGeoConvert) {
  struct Case {
    double lat;
    double lon;
    std::int32_t zone;
    double convergence;
    double scale;
    const char* what;
  };
  // `GeoConvert -c -p 9` (13 decimals of degrees, 15 of the scale).
  // clang-format off
  const Case cases[] = {
      {60.39,  5.32, 32, -3.2005031379840, 1.000103855029519, "Bergen"},
      {40.7,  -74.0, 18,  0.6521369063199, 0.999687848648651, "New York"},
      {90.0,   0.0,   0,  0.0,             0.994,             "north pole"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globe::Grid g;
    globe::forward(c.lat, c.lon, {c.zone, c.lat < 0.0}, g);
    EXPECT_NEAR(g.convergence, c.convergence, 0.5e-13);
    EXPECT_NEAR(g.scale, c.scale, 0.5e-15);
  }
}

// The filter's exact values are those of the reference converter's own
// library routine, bit for bit, wherever the standard zone is taken; and
// its inverse returns them.
TEST(ExactForward, SameBitsAsUtmupsOverTheGlobe) {
  std::mt19937_64 random(84);
  std::uniform_real_distribution<double> lat(-90.0, 90.0);
  std::uniform_real_distribution<double> lon(-180.0, 180.0);
  for (int i = 0; i < 100000; ++i) {
    const double la = lat(random);
    const double lo = lon(random);
    int zone = 0;
    bool north = false;
    double x = 0.0, y = 0.0, gamma = 0.0, k = 0.0;
    GeographicLib::UTMUPS::Forward(la, lo, zone, north, x, y, gamma, k);
    const globe::Zone ours{globe::standard_zone(la, lo), la < 0.0};
    ASSERT_EQ(ours.number, zone) << la << " " << lo;
    ASSERT_EQ(ours.south, !north) << la << " " << lo;
    globe::Grid g;
    globe::forward(la, lo, ours, g);
    ASSERT_EQ(g.easting, x) << la << " " << lo;
    ASSERT_EQ(g.northing, y) << la << " " << lo;
    ASSERT_EQ(g.convergence, gamma) << la << " " << lo;
    ASSERT_EQ(g.scale, k) << la << " " << lo;
    globe::Geographic back;
    globe::reverse(ours, g.easting, g.northing, back);
    double rlat = 0.0, rlon = 0.0;
    GeographicLib::UTMUPS::Reverse(zone, north, x, y, rlat, rlon, gamma, k);
    ASSERT_EQ(back.lat, rlat) << la << " " << lo;
    ASSERT_EQ(back.lon, rlon) << la << " " << lo;
    // 1e-12 degrees is 0.1 mm of latitude: the round trip is nanometres,
    // and the longitude near a pole is worth nothing on the ground.
    EXPECT_NEAR(back.lat, la, 1e-12);
    if (std::fabs(la) < 89.0) EXPECT_NEAR(back.lon, lo, 1e-10);
  }
}

// A forced zone projects a station far outside it, where UTMUPS would
// refuse: Krueger's series stays within a few nanometres of the exact
// projection to 3 900 km from the central meridian (5.6 nm on this grid,
// the exact projection's own rounding included).
TEST(ExactForward, ForcedZoneFarOutAgainstTheExactProjection) {
  const auto& exact = GeographicLib::TransverseMercatorExact::UTM();
  double worst = 0.0;
  for (double lat = -80.0; lat <= 84.0; lat += 2.0) {
    for (double dlon = -30.0; dlon <= 30.0; dlon += 0.75) {
      double x = 0.0, y = 0.0, gamma = 0.0, k = 0.0;
      exact.Forward(3.0, lat, 3.0 + dlon, x, y, gamma, k);
      if (std::fabs(x) > 3900e3) continue;
      globe::Grid g;
      globe::forward(lat, 3.0 + dlon, {31, false}, g);
      worst = std::fmax(worst,
                        std::hypot(g.easting - 500000.0 - x, g.northing - y));
    }
  }
  EXPECT_LT(worst, 6e-9);
}

TEST(ExactGeocentric, CartConvertValues) {
  struct Case {
    double lat;
    double lon;
    double h;
    double x;
    double y;
    double z;
    const char* what;
  };
  // `CartConvert -p 6` of geographiclib-tools 2.1.2.
  // clang-format off
  const Case cases[] = {
      {45.25,   2.5,   100.0,   4493691.468244,  196198.806643, 4507022.444213, "PT1"},
      {90.0,    0.0,   0.0,     0.0,             0.0,           6356752.314245, "north pole"},
      {-33.5, -70.5,   12.5,    1777214.423167, -5018698.710058, -3500341.187235, "Santiago"},
      {0.0,   180.0, -11000.0, -6367137.0,       0.0,           0.0,            "antimeridian, deep"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double x = 0.0, y = 0.0, z = 0.0;
    globe::to_geocentric(c.lat, c.lon, c.h, x, y, z);
    EXPECT_NEAR(x, c.x, kPrinted);
    EXPECT_NEAR(y, c.y, kPrinted);
    EXPECT_NEAR(z, c.z, kPrinted);
    double lat = 0.0, lon = 0.0, h = 0.0;
    globe::from_geocentric(x, y, z, lat, lon, h);
    EXPECT_NEAR(lat, c.lat, 1e-13);
    if (std::fabs(c.lat) < 90.0) EXPECT_NEAR(lon, c.lon, 1e-13);
    EXPECT_NEAR(h, c.h, 1e-8);
  }
}

TEST(ExactReverse, UpsPoleAndZoneEdges) {
  globe::Geographic geo;
  globe::reverse({globe::kUps, false}, 2000000.0, 2000000.0, geo);
  EXPECT_EQ(geo.lat, 90.0);
  EXPECT_NEAR(geo.scale, 0.994, 1e-15);
  globe::reverse({globe::kUps, true}, 2193259.994693, 3096031.894363, geo);
  EXPECT_NEAR(geo.lat, -80.0001, 1e-10);
  EXPECT_NEAR(geo.lon, 10.0, 1e-10);
  // A station north of the equator forced into a southern zone: its
  // northing goes on past 10 000 000 m, and comes back.
  globe::Grid g;
  globe::forward(1.0, 4.0, {31, true}, g);
  EXPECT_GT(g.northing, 10000000.0);
  globe::reverse({31, true}, g.easting, g.northing, geo);
  EXPECT_NEAR(geo.lat, 1.0, 1e-13);
  EXPECT_NEAR(geo.lon, 4.0, 1e-13);
}

}  // namespace
