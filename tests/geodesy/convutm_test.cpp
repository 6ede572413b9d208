#include "geodesy/convutm.h"

#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <cmath>
#include <limits>

#include "geodesy/comob.h"

namespace {

TEST(Convutm, CentralMeridianEquatorAndSymmetry) {
  geodesy::Comob block{};
  geodesy::set_wgs84(block, 31);
  const double cm = geodesy::central_meridian_grads(31);
  EXPECT_EQ(geodesy::convutm(block, cm, 50.0), 0.0);
  EXPECT_EQ(geodesy::convutm(block, cm + 3.0, 0.0), 0.0);
  for (const double lat : {-90.0, -37.5, 10.0, 50.0, 99.0}) {
    for (const double d : {0.5, 2.0, 3.3, 7.0}) {
      SCOPED_TRACE(lat);
      // Mirrored longitudes differ by the rounding of cm +- d.
      EXPECT_NEAR(geodesy::convutm(block, cm + d, lat),
                  -geodesy::convutm(block, cm - d, lat), 1e-13);
      EXPECT_EQ(geodesy::convutm(block, cm + d, -lat),
                -geodesy::convutm(block, cm + d, lat));
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(geodesy::convutm(block, nan, 50.0)));
  EXPECT_TRUE(std::isnan(geodesy::convutm(block, cm, nan)));
}

// The closed formula against the exact projection's convergence: the
// largest difference in a band of longitude either side of the central
// meridian, every latitude from 84 south to 84 north, in arc seconds
// (measured: 0.00011, 0.0037 and 0.028).
TEST(Convutm, AccuracyAgainstTheExactProjection) {
  struct Case {
    double most_degrees;
    double bound_seconds;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // out to   bound (")
      {3.0,       0.0002, "within a zone's half width"},
      {6.0,       0.005,  "a zone's width"},
      {9.0,       0.04,   "a neighbouring zone typed by hand"},
  };
  // clang-format on
  const auto& exact = GeographicLib::TransverseMercatorExact::UTM();
  geodesy::Comob block{};
  geodesy::set_wgs84(block, 31);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double worst = 0.0;
    for (double lat = -84.0; lat <= 84.0; lat += 1.0) {
      for (double d = 0.0; d <= c.most_degrees; d += c.most_degrees / 32) {
        double x = 0.0, y = 0.0, gamma = 0.0, k = 0.0;
        exact.Forward(3.0, lat, 3.0 + d, x, y, gamma, k);
        const double ours =
            geodesy::convutm(block, (3.0 + d) / geodesy::kDegreesPerGrad,
                             lat / geodesy::kDegreesPerGrad);
        worst = std::fmax(
            worst, std::fabs(ours * geodesy::kDegreesPerGrad - gamma) * 3600.0);
      }
    }
    RecordProperty(c.what, std::to_string(worst));
    EXPECT_LT(worst, c.bound_seconds) << worst;
  }
}

}  // namespace
