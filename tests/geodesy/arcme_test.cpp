/*
 * Checks the meridian arc length from the equator, in metres, against worked figures and against
 * its general behaviour: zero at the equator, odd in the latitude, still growing past the pole,
 * NaN for input that is not finite. The arc depends on the process-wide block, so each test fills
 * it with set_wgs84 before the first call.
 */
#include "geodesy/arcme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/comob.h"

namespace {

// Forms pi / 200 first and then multiplies, so 100 grads become pi / 2.
double grads_to_radians(double grads) {
  const double g = geodesy::kPi / 200.0;
  return grads * g;
}

TEST(Arcme, WorkedValues) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double grads;
    double metres;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // grads  metres (to within 0.000001 m)
      {25.0,    2489167.311235,  "a quarter of the way to the pole"},
      {50.0,    4984944.378069,  "45 degrees"},
      {100.0,   10001965.729405, "the quarter meridian"},
      {-50.0,   -4984944.378069, "south: negative"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(geodesy::arcme(grads_to_radians(c.grads)), c.metres, 1e-6);
  }
}

TEST(Arcme, ZeroAtTheEquator) {
  geodesy::set_wgs84(geodesy::comob, 31);
  EXPECT_EQ(geodesy::arcme(0.0), 0.0);
}

TEST(Arcme, IsOdd) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // The steps run to 1.599, a little past the pole at 1.5708. At 0 the two sides may differ in the
  // sign of zero, which EXPECT_EQ accepts.
  for (double phi = 0.0; phi < 1.6; phi += 0.013) {
    SCOPED_TRACE(phi);
    EXPECT_EQ(geodesy::arcme(-phi), -geodesy::arcme(phi));
  }
}

TEST(Arcme, PoleNorthingOnTheCentralMeridianIsK0TimesTheQuarter) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // 0.9996 * 10001965.729405 = 9997964.943113.
  EXPECT_NEAR(geodesy::comob.k0 * geodesy::arcme(grads_to_radians(100.0)),
              9997964.943113, 1e-6);
}

TEST(Arcme, GrowsOnPastThePole) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // 150 grads is 135 degrees: the latitude is neither clamped nor folded back at the pole.
  const double beyond = geodesy::arcme(grads_to_radians(150.0));
  EXPECT_GT(beyond, geodesy::arcme(grads_to_radians(100.0)));
  EXPECT_TRUE(std::isfinite(beyond));
}

TEST(Arcme, NanAndInfinityGiveNan) {
  geodesy::set_wgs84(geodesy::comob, 31);
  EXPECT_TRUE(
      std::isnan(geodesy::arcme(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(
      std::isnan(geodesy::arcme(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(
      std::isnan(geodesy::arcme(-std::numeric_limits<double>::infinity())));
}

}  // namespace
