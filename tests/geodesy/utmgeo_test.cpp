#include "geodesy/utmgeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geodesy/comob.h"
#include "geodesy/geoutm.h"
#include "geodesy/unmended_steps.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Utmgeo, WorkedValues) {
  struct Case {
    std::int32_t zone;
    double xutm;
    double yutm;
    std::int32_t hemi;
    double lon;
    double lat;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // zone easting        northing        hemi lon (+-1e-10 grads) lat
      {31, 500000.0,      0.0,            1, 3.333333333333333, 0.0,            "central meridian on the equator"},
      {31, 500000.0,      10000000.0,    -1, 3.333333333333333, 0.0,            "the equator seen from the south"},
      {31, 700000.0,      5000000.0,      1, 6.1590260635,      50.1390598592,  "north, east of the meridian"},
      {31, 300000.0,      5000000.0,     -1, 0.5076406032,      -50.1390598592, "mirror in the meridian and the equator"},
      {31, 618222.965905, 4984044.798250, 1, 4.9999999823,      50.0000000050,  "forward then inverse, north"},
      {34, 222098.570355, 6261518.730208, -1, 20.0000000501,    -37.5000000034, "forward then inverse, south"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    geodesy::set_wgs84(geodesy::comob, c.zone);
    double lon = kNan;
    double lat = kNan;
    geodesy::utmgeo(c.xutm, c.yutm, lon, lat, c.hemi);
    EXPECT_NEAR(lon, c.lon, 1e-10);
    EXPECT_NEAR(lat, c.lat, 1e-10);
  }
}

TEST(Utmgeo, EquatorFromTheSouthIsNegativeZero) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double lon = kNan;
  double lat = kNan;
  geodesy::utmgeo(500000.0, 10000000.0, lon, lat, -1);
  EXPECT_EQ(lat, 0.0);
  EXPECT_TRUE(std::signbit(lat));
}

TEST(Utmgeo, HemispheresMirrorEachOther) {
  // (E, N) in the north and (1 000 000 - E, 10 000 000 - N) in the south are
  // mirror images in the central meridian and in the equator.
  geodesy::set_wgs84(geodesy::comob, 31);
  const double cm = 3.0 / 0.9;
  for (double yutm = 100000.0; yutm < 9900000.0; yutm += 350000.0) {
    for (double xutm = 180000.0; xutm <= 820000.0; xutm += 40000.0) {
      SCOPED_TRACE(testing::Message() << xutm << " " << yutm);
      double lon_n = kNan;
      double lat_n = kNan;
      double lon_s = kNan;
      double lat_s = kNan;
      geodesy::utmgeo(xutm, yutm, lon_n, lat_n, 1);
      geodesy::utmgeo(1000000.0 - xutm, 10000000.0 - yutm, lon_s, lat_s, -1);
      EXPECT_NEAR(lat_s, -lat_n, 1e-12);
      EXPECT_NEAR(lon_s - cm, cm - lon_n, 1e-12);
    }
  }
}

TEST(Utmgeo, ForwardThenInverseWithinAZone) {
  // The closed formulas return a point of the zone (up to 3.34 grads either
  // side of the central meridian, up to 99 grads north or south) to within
  // 0.0000001 grads.
  for (const std::int32_t zone : {1, 17, 31, 34, 60}) {
    geodesy::set_wgs84(geodesy::comob, zone);
    const double cm = static_cast<double>(6 * zone - 183) / 0.9;
    for (double lat = -99.0; lat <= 99.0; lat += 1.5) {
      for (double d = -3.34; d <= 3.34; d += 0.334) {
        SCOPED_TRACE(testing::Message()
                     << "zone " << zone << " lat " << lat << " d " << d);
        double xutm = kNan;
        double yutm = kNan;
        geodesy::geoutm(cm + d, lat, xutm, yutm);
        double lon = kNan;
        double back = kNan;
        geodesy::utmgeo(xutm, yutm, lon, back, lat < 0.0 ? -1 : 1);
        EXPECT_NEAR(lon, cm + d, 1e-7);
        EXPECT_NEAR(back, lat, 1e-7);
      }
    }
  }
}

TEST(Utmgeo, NanPassesThrough) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double lon = 0.0;
  double lat = 0.0;
  geodesy::utmgeo(kNan, 5000000.0, lon, lat, 1);
  EXPECT_TRUE(std::isnan(lon));
  EXPECT_TRUE(std::isnan(lat));
  geodesy::utmgeo(600000.0, kNan, lon, lat, -1);
  EXPECT_TRUE(std::isnan(lon));
  EXPECT_TRUE(std::isnan(lat));
}

// The pole: the northing of a pole gives a foot latitude eta equal to pi/2
// up to rounding. Guards the fault where eta rounded just past pi/2 put the
// point near the other pole (about -99.998 grads for the north pole).

TEST(UtmgeoPole, PiOverTwoAsADoubleLiesJustBelowTheRightAngle) {
  // So "eta > pi / 2" between doubles is the same test as cos eta < 0.
  const double half_pi = geodesy::kPi / 2.0;
  EXPECT_GT(std::cos(half_pi), 0.0);
  EXPECT_LT(std::cos(std::nextafter(half_pi, 4.0)), 0.0);
}

double pole_northing() {
  double xutm = kNan;
  double yutm = kNan;
  geodesy::geoutm(5.0, 100.0, xutm, yutm);
  return yutm;
}

TEST(UtmgeoPole, NorthPoleNorthingGivesTheNorthPole) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const double yutm = pole_northing();
  // This northing is one that rounds eta past pi/2.
  ASSERT_LT(unmended::utmgeo_latitude(500000.0, yutm, 1), -99.99);
  double lon = kNan;
  double lat = kNan;
  geodesy::utmgeo(500000.0, yutm, lon, lat, 1);
  EXPECT_EQ(lat, 100.0);
  EXPECT_NEAR(lon, 3.0 / 0.9, 1e-12);
}

TEST(UtmgeoPole, SouthPoleNorthingGivesTheSouthPole) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double xutm = kNan;
  double yutm = kNan;
  geodesy::geoutm(5.0, -100.0, xutm, yutm);
  ASSERT_GT(unmended::utmgeo_latitude(xutm, yutm, -1), 99.99);
  double lon = kNan;
  double lat = kNan;
  geodesy::utmgeo(xutm, yutm, lon, lat, -1);
  EXPECT_EQ(lat, -100.0);
}

TEST(UtmgeoPole, WorkedPoleNorthings) {
  geodesy::set_wgs84(geodesy::comob, 31);
  double lon = kNan;
  double lat = kNan;
  geodesy::utmgeo(500000.0, 9997964.943113, lon, lat, 1);
  EXPECT_NEAR(lat, 100.0, 1e-10);
  geodesy::utmgeo(500000.0, 2035.056887, lon, lat, -1);
  EXPECT_NEAR(lat, -100.0, 1e-10);
  // 1 m short of the pole the formulas were right all along.
  geodesy::utmgeo(500000.0, 9997963.943113, lon, lat, 1);
  EXPECT_NEAR(lat, 99.99999, 1e-6);
}

TEST(UtmgeoPole, EveryRoundingOfThePoleNorthingStaysAtThePole) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const double pole = pole_northing();
  // Each last bit either side, then the pole northing written to 6 and to
  // 4 decimals, and up to 0.9 mm past it.
  double yutm = pole;
  for (int i = 0; i < 300; ++i) {
    yutm = std::nextafter(yutm, 0.0);
  }
  for (int i = 0; i < 600; ++i) {
    for (const std::int32_t hemi : {1, -1}) {
      const double northing = hemi == 1 ? yutm : 10000000.0 - yutm;
      double lon = kNan;
      double lat = kNan;
      geodesy::utmgeo(500000.0, northing, lon, lat, hemi);
      ASSERT_NEAR(lat, 100.0 * hemi, 1e-10) << i;
    }
    yutm = std::nextafter(yutm, 2e7);
  }
  for (double northing = 9997964.9421; northing < 9997964.9440;
       northing += 0.0001) {
    double lon = kNan;
    double lat = kNan;
    geodesy::utmgeo(500000.0, northing, lon, lat, 1);
    EXPECT_NEAR(lat, 100.0, 1e-7) << northing;
    geodesy::utmgeo(500000.0, 10000000.0 - northing, lon, lat, -1);
    EXPECT_NEAR(lat, -100.0, 1e-7) << northing;
  }
}

TEST(UtmgeoPole, OnlyTheFlippedCaseChanges) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double xutm;
    double yutm;
    std::int32_t hemi;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {500000.0, 9997964.943112, 1,  "just short of the pole: not flipped"},
      {500000.0, 9997963.943113, 1,  "1 m short of the pole"},
      {500000.0, 9997964.946,    1,  "3 mm past the pole: a northing off the map"},
      {500000.0, 10100000.0,     1,  "100 km past the pole"},
      {500000.0, 2035.054,      -1,  "3 mm past the south pole"},
      {700000.0, 5000000.0,      1,  "an ordinary point"},
      {300000.0, 5000000.0,     -1,  "an ordinary southern point"},
      {500000.0, -9997964.9432,  1,  "the far side of the south pole, northern hemisphere"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double lon = kNan;
    double lat = kNan;
    geodesy::utmgeo(c.xutm, c.yutm, lon, lat, c.hemi);
    EXPECT_EQ(lat, unmended::utmgeo_latitude(c.xutm, c.yutm, c.hemi));
  }
  // A sweep of the zone and of the polar caps, short of the poles.
  for (double yutm = 1000.0; yutm < 9997964.94; yutm += 99979.0) {
    for (double xutm = 160000.0; xutm <= 840000.0; xutm += 17000.0) {
      for (const std::int32_t hemi : {1, -1}) {
        const double northing = hemi == 1 ? yutm : 10000000.0 - yutm;
        double lon = kNan;
        double lat = kNan;
        geodesy::utmgeo(xutm, northing, lon, lat, hemi);
        ASSERT_EQ(lat, unmended::utmgeo_latitude(xutm, northing, hemi))
            << xutm << " " << northing << " " << hemi;
      }
    }
  }
}

}  // namespace
