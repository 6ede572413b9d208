/*
 * Checks the point scale that echutm returns for a UTM easting and northing in metres: against
 * fixed values, on the central meridian, at mirrored eastings and with NaN input. The ellipsoid is
 * not an argument, so each test first fills the shared block geodesy::comob through set_wgs84.
 */
#include "geodesy/echutm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/comob.h"

namespace {

TEST(Echutm, WorkedValues) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double xutm;
    double yutm;
    double scale;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // easting       northing        scale (+-1e-12)
      {680000.0,      0.0,            1.000001094920, "180 km east on the equator"},
      {700000.0,      5000000.0,      1.000091875439, "200 km east at 5000 km"},
      {618222.965905, 4984044.798250, 0.999771866030, "the projected station at 5, 50 grads"},
      {320000.0,      0.0,            1.000001094920, "as far west: the same"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(geodesy::echutm(c.xutm, c.yutm), c.scale, 1e-12);
  }
}

TEST(Echutm, CentralMeridianGivesK0ExactlyAtAnyNorthing) {
  geodesy::set_wgs84(geodesy::comob, 31);
  for (const double yutm : {0.0, 1234567.0, 5000000.0, 9997964.9, 15000000.0}) {
    // Exact equality, because easting 500000 is a zero offset and must leave k0 untouched. The
    // northing 15000000 lies well beyond the pole, which is near 9997965.
    EXPECT_EQ(geodesy::echutm(500000.0, yutm), 0.9996) << yutm;
  }
}

TEST(Echutm, IsSymmetricAboutTheCentralMeridian) {
  geodesy::set_wgs84(geodesy::comob, 31);
  for (double d = 10000.0; d < 400000.0; d += 12345.0) {
    for (double yutm = 0.0; yutm < 9900000.0; yutm += 700000.0) {
      // d is a whole number of metres, so both eastings are exact doubles and their offsets differ
      // in sign alone; no tolerance is needed.
      EXPECT_EQ(geodesy::echutm(500000.0 + d, yutm),
                geodesy::echutm(500000.0 - d, yutm))
          << d << " " << yutm;
    }
  }
}

TEST(Echutm, NanPassesThrough) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(geodesy::echutm(nan, 0.0)));
  EXPECT_TRUE(std::isnan(geodesy::echutm(600000.0, nan)));
}

}  // namespace
