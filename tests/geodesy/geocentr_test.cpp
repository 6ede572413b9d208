/*
 * Checks the conversion of longitude and latitude in grads and height in metres to geocentric X, Y
 * and Z, which geocentr writes through its last three arguments. Fixed points on and off the axes
 * come first, then the rounding left at the pole, NaN and infinity, and a round trip through
 * centrgeo. The ellipsoid comes from the shared block geodesy::comob, so each test calls set_wgs84
 * before converting.
 */
#include "geodesy/geocentr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/centrgeo.h"
#include "geodesy/comob.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Geocentr, WorkedValues) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double lon;
    double lat;
    double alt;
    double x;
    double y;
    double z;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // lon   lat    alt     X (+-0.000001 m)  Y               Z
      {5.0,   50.0,  100.0,  4503735.146540,  354451.643119,  4487419.119544,  "north"},
      {20.0, -37.5,  250.0,  5049085.277694,  1640547.254683, -3523562.460749, "south"},
      {0.0,   0.0,   0.0,    6378137.000000,  0.0,            0.0,             "the semi-major axis"},
      {100.0, 0.0,   0.0,    0.0,             6378137.000000, 0.0,             "100 grads east"},
      {0.0,   100.0, 0.0,    0.0,             0.0,            6356752.314245,  "the semi-minor axis"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from NaN makes an output that is never written fail, since EXPECT_NEAR rejects NaN.
    double x = kNan;
    double y = kNan;
    double z = kNan;
    geodesy::geocentr(c.lon, c.lat, c.alt, x, y, z);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    EXPECT_NEAR(z, c.z, 1e-6);
  }
}

TEST(Geocentr, CosineOfAHundredGradsLeavesARemainder) {
  // pi/2 in radians is not exact, so X at the pole is a tiny remainder.
  geodesy::set_wgs84(geodesy::comob, 31);
  double x = kNan;
  double y = kNan;
  double z = kNan;
  geodesy::geocentr(0.0, 100.0, 0.0, x, y, z);
  // The cosine of pi/2 rounded to a double is about 6e-17; times a radius of 6.4e6 m that gives
  // some 4e-10 m, not zero but far below the bound. Y is exactly 0 because the sine of longitude 0
  // is.
  EXPECT_NE(x, 0.0);
  EXPECT_LT(std::fabs(x), 1e-6);
  EXPECT_EQ(y, 0.0);
}

TEST(Geocentr, NanAndInfinityPassThrough) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // These start as ordinary numbers, so a NaN found later must have come from the call.
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  geodesy::geocentr(kNan, 50.0, 100.0, x, y, z);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_TRUE(std::isnan(y));
  EXPECT_FALSE(std::isnan(z));  // Z does not depend on the longitude
  geodesy::geocentr(5.0, kNan, 100.0, x, y, z);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_TRUE(std::isnan(y));
  EXPECT_TRUE(std::isnan(z));
  geodesy::geocentr(5.0, 50.0, kNan, x, y, z);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_TRUE(std::isnan(y));
  EXPECT_TRUE(std::isnan(z));
  // The sine and cosine of infinity are NaN, so an infinite longitude spoils X and Y just as a NaN
  // one does.
  geodesy::geocentr(kInf, 50.0, 100.0, x, y, z);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_TRUE(std::isnan(y));
}

TEST(Geocentr, ThenCentrgeoReturnsTheStart) {
  // Heights within 10 km come back to 0.000002 m and 0.00000000001 grads.
  geodesy::set_wgs84(geodesy::comob, 31);
  // The grid stays off the poles, where longitude is undetermined, and off 200 grads, where the
  // same meridian can come back with the other sign.
  for (double lat = -99.5; lat <= 99.5; lat += 2.5) {
    for (double lon = -199.0; lon <= 199.0; lon += 23.0) {
      for (const double alt : {-10000.0, -50.0, 0.0, 123.456, 10000.0}) {
        SCOPED_TRACE(testing::Message() << lon << " " << lat << " " << alt);
        double x = kNan;
        double y = kNan;
        double z = kNan;
        geodesy::geocentr(lon, lat, alt, x, y, z);
        double lon2 = kNan;
        double lat2 = kNan;
        double alt2 = kNan;
        geodesy::centrgeo(x, y, z, lon2, lat2, alt2);
        // 1e-11 grads is about 0.001 mm on the ground, the same order as the height tolerance.
        EXPECT_NEAR(lon2, lon, 1e-11);
        EXPECT_NEAR(lat2, lat, 1e-11);
        EXPECT_NEAR(alt2, alt, 2e-6);
      }
    }
  }
}

}  // namespace
