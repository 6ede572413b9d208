/*
 * Checks the forward projection from longitude and latitude in grads to UTM easting and northing
 * in metres. The zone is not an argument of geoutm: set_wgs84 stores it with the ellipsoid in the
 * shared block geodesy::comob, and it stays in force until the next set_wgs84, so each test sets
 * it before projecting. The tests cover fixed values, the false easting and northing, symmetry,
 * the choice of zone, and input that is not finite or has no finite image.
 */
#include "geodesy/geoutm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geodesy/comob.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Geoutm, WorkedValues) {
  struct Case {
    std::int32_t zone;
    double lon;
    double lat;
    double xutm;
    double yutm;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // zone lon (grads)        lat    easting         northing (+-0.000001 m)
      {31, 5.0,                  50.0,  618222.965905,  4984044.798250,  "north, east of the central meridian"},
      {34, 20.0,                 -37.5, 222098.570355,  6261518.730208,  "south, false northing included"},
      {31, 5.0,                  100.0, 500000.000000,  9997964.943113,  "north pole: k0 times the quarter meridian"},
      {31, 5.0,                  -100.0, 500000.000000, 2035.056887,     "south pole"},
      {31, 150.0,                10.0,  6482303.843491, 18593149.394843, "146.7 grads off the central meridian: no range test"},
      {31, 2.0 * 3.0 / 0.9 - 5.0, 50.0, 381777.034095,  4984044.798250,  "as far west as the first row lies east"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each row, as the zones differ. Zone 34 has its central meridian at 21 degrees;
    // 20 grads is 18 degrees, 3 degrees west of it, hence an easting below 500000.
    geodesy::set_wgs84(geodesy::comob, c.zone);
    double xutm = 0.0;
    double yutm = 0.0;
    geodesy::geoutm(c.lon, c.lat, xutm, yutm);
    EXPECT_NEAR(xutm, c.xutm, 1e-6);
    EXPECT_NEAR(yutm, c.yutm, 1e-6);
  }
}

TEST(Geoutm, CentralMeridianOnTheEquatorIsExactlyTheFalseEasting) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double xutm = 1.0;
  double yutm = 1.0;
  // 3 degrees converted as the dialog converts it lands on the meridian.
  geodesy::geoutm(3.0 / 0.9, 0.0, xutm, yutm);
  // Exact equality holds only if whatever the grads conversion leaves over vanishes when added to
  // 500000, where neighbouring doubles are about 6e-11 m apart.
  EXPECT_EQ(xutm, 500000.0);
  EXPECT_EQ(yutm, 0.0);
}

TEST(Geoutm, NegativeZeroLatitudeGetsNoFalseNorthing) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double xutm = 1.0;
  double yutm = 1.0;
  geodesy::geoutm(3.0 / 0.9, -0.0, xutm, yutm);
  EXPECT_EQ(xutm, 500000.0);
  EXPECT_EQ(yutm, 0.0);
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check. -0.0 < 0.0 is false,
  // which is why this latitude counts as north.
  EXPECT_FALSE(std::signbit(yutm));
}

TEST(Geoutm, FalseNorthingFollowsTheSignOfTheLatitudeAlone) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double x_north = 0.0;
  double y_north = 0.0;
  double x_south = 0.0;
  double y_south = 0.0;
  // Just either side of the equator: the southern point carries 10 000 km.
  geodesy::geoutm(4.0, 1e-9, x_north, y_north);
  geodesy::geoutm(4.0, -1e-9, x_south, y_south);
  // 1e-9 grads is about 0.1 mm along the meridian, so the true northings fall within the 1 mm
  // tolerance of 0 and of 10000000.
  EXPECT_NEAR(y_north, 0.0, 1e-3);
  EXPECT_NEAR(y_south, 10000000.0, 1e-3);
  EXPECT_NEAR(x_north, x_south, 1e-9);
}

TEST(Geoutm, EastingIsSymmetricAboutTheCentralMeridian) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const double cm = 3.0 / 0.9;
  for (double lat = -99.0; lat <= 99.0; lat += 3.3) {
    // 3.5 grads is 3.15 degrees, just past the 3 degree half width of a zone.
    for (double d = 0.25; d <= 3.5; d += 0.25) {
      SCOPED_TRACE(testing::Message() << "lat " << lat << " d " << d);
      double x_east = 0.0;
      double y_east = 0.0;
      double x_west = 0.0;
      double y_west = 0.0;
      geodesy::geoutm(cm + d, lat, x_east, y_east);
      geodesy::geoutm(cm - d, lat, x_west, y_west);
      // cm + d and cm - d are each rounded, so the two offsets may differ slightly and a tolerance
      // is needed. Both calls share one latitude, so any false northing is the same on either
      // side.
      EXPECT_NEAR(x_east - 500000.0, 500000.0 - x_west, 1e-6);
      EXPECT_NEAR(y_east, y_west, 1e-6);
    }
  }
}

TEST(Geoutm, ZoneIsTakenFromTheBlockNotFromTheLongitude) {
  // Zone 1 (central meridian -177 degrees) and zone 60 (177 degrees): the
  // same offset from each central meridian gives the same grid position.
  double x1 = 0.0;
  double y1 = 0.0;
  double x60 = 0.0;
  double y60 = 0.0;
  // The block holds one zone at a time, so each projection must follow its own set_wgs84 directly.
  geodesy::set_wgs84(geodesy::comob, 1);
  geodesy::geoutm(-177.0 / 0.9 + 2.0, 40.0, x1, y1);
  geodesy::set_wgs84(geodesy::comob, 60);
  geodesy::geoutm(177.0 / 0.9 + 2.0, 40.0, x60, y60);
  EXPECT_NEAR(x1, x60, 1e-6);
  EXPECT_NEAR(y1, y60, 1e-6);
  // Zone 0 is used as it comes: its central meridian is -183 degrees.
  double x0 = 0.0;
  double y0 = 0.0;
  geodesy::set_wgs84(geodesy::comob, 0);
  geodesy::geoutm(-183.0 / 0.9, 0.0, x0, y0);
  EXPECT_EQ(x0, 500000.0);
  EXPECT_EQ(y0, 0.0);
}

TEST(Geoutm, NanAndInfinityPassThrough) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double lon;
    double lat;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {kNan, 50.0, "NaN longitude"},
      {5.0,  kNan, "NaN latitude"},
      {kInf, 50.0, "infinite longitude"},
      {5.0,  kInf, "infinite latitude"},
      {5.0, -kInf, "minus infinite latitude"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double xutm = 0.0;
    double yutm = 0.0;
    geodesy::geoutm(c.lon, c.lat, xutm, yutm);
    // One bad coordinate must spoil both outputs: easting and northing each depend on longitude
    // and latitude, and the sine or cosine of infinity is NaN.
    EXPECT_TRUE(std::isnan(xutm));
    EXPECT_TRUE(std::isnan(yutm));
  }
}

TEST(Geoutm, EquatorAHundredGradsFromTheMeridianGivesInfiniteEasting) {
  // A comes out as exactly +1 or -1 there: the logarithm is infinite.
  geodesy::set_wgs84(geodesy::comob, 31);
  const double cm = 3.0 / 0.9;
  double xutm = 0.0;
  double yutm = 0.0;
  geodesy::geoutm(cm + 100.0, 0.0, xutm, yutm);
  EXPECT_EQ(xutm, kInf);
  // Only the easting has a definite sign here, plus to the east and minus to the west; the
  // northing may be infinite or NaN, and isfinite is false for both.
  EXPECT_FALSE(std::isfinite(yutm));
  geodesy::geoutm(cm - 100.0, 0.0, xutm, yutm);
  EXPECT_EQ(xutm, -kInf);
  EXPECT_FALSE(std::isfinite(yutm));
}

}  // namespace
