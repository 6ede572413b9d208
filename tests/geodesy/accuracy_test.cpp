// The routines against the independent reference, on a coarse grid that
// runs in a blink. The bounds sit just above the figures measured, so that
// a wrong constant, a sign slip or a swapped step shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <vector>

#include "geodesy/accuracy_sweep.h"
#include "geodesy/arcme.h"

namespace {

TEST(Accuracy, MeridianArcAgainstQuadrature) {
  // The series stops after its fifth term: 0.0925 mm long at high
  // latitudes, nothing at the equator.
  geodesy::set_wgs84(geodesy::comob, 31);
  const reference::Ellipsoid el =
      reference::make_ellipsoid(geodesy::comob.rpolar, geodesy::comob.ep2);
  const double g = geodesy::comob.pi / 200.0;
  double largest = 0;
  for (double grads = -100.0; grads <= 100.0; grads += 0.5) {
    const double phi = grads * g;
    const double mm = static_cast<double>(
        (geodesy::arcme(phi) - reference::meridian_arc_quadrature(
                                   el, static_cast<reference::Real>(phi))) *
        1000);
    EXPECT_GE(mm * grads, 0.0) << grads;  // always a little too long
    largest = std::max(largest, std::fabs(mm));
  }
  std::printf("meridian arc: largest difference %.6f mm\n", largest);
  EXPECT_LE(largest, 0.0926);
  EXPECT_GE(largest, 0.0924);
}

TEST(Accuracy, UtmAcrossZone31AgainstTheReference) {
  const accuracy::Projection p = accuracy::measure_projection(1.0, 0.25);
  accuracy::print(p);
  struct Bound {
    double forward_easting;
    double forward_northing;
    double inverse;
    double round_trip;
    const char* what;
  };
  // clang-format off
  const Bound bounds[accuracy::kBands] = {
      // mm: fwd E  fwd N  inverse  round trip
      {0.0031, 0.100, 1.40,  1.40, "within 1 degree of the central meridian"},
      {0.100,  2.10,  3.60,  2.70, "1 to 2 degrees"},
      {0.72,   10.8,  11.8,  4.40, "2 to 3 degrees"},
  };
  // clang-format on
  for (std::size_t b = 0; b < accuracy::kBands; ++b) {
    SCOPED_TRACE(bounds[b].what);
    EXPECT_LE(p.band[b].forward_easting, bounds[b].forward_easting);
    EXPECT_LE(p.band[b].forward_northing, bounds[b].forward_northing);
    EXPECT_LE(p.band[b].inverse, bounds[b].inverse);
    EXPECT_LE(p.band[b].round_trip, bounds[b].round_trip);
  }
}

TEST(Accuracy, GeocentricAgainstTheReference) {
  const std::vector<accuracy::Height> rows = accuracy::measure_geocentric(
      {-11000.0, 0.0, 1000.0, 10000.0, 100000.0, 1000000.0}, 2.0, 15.0);
  accuracy::print(rows);
  struct Bound {
    double centrgeo_horizontal;
    double centrgeo_height;
    double round_trip_height;
  };
  // clang-format off
  const Bound bounds[] = {
      // mm: centrgeo horizontal, height; geocentr then centrgeo, height
      {0.0012,   0.0014,   0.0014},    // -11 000 m
      {0.000004, 0.000007, 0.000004},  // 0 m
      {0.000012, 0.000013, 0.000013},  // 1000 m
      {0.00098,  0.00116,  0.00116},   // 10 km
      {0.095,    0.113,    0.113},     // 100 km
      {7.3,      8.7,      8.7},       // 1000 km
  };
  // clang-format on
  ASSERT_EQ(rows.size(), std::size(bounds));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "height " << rows[i].height);
    // geocentr is the closed formula: only rounding, some nanometres.
    EXPECT_LE(rows[i].geocentr, 0.000005);
    EXPECT_LE(rows[i].centrgeo_horizontal, bounds[i].centrgeo_horizontal);
    EXPECT_LE(rows[i].centrgeo_height, bounds[i].centrgeo_height);
    EXPECT_LE(rows[i].round_trip_height, bounds[i].round_trip_height);
  }
}

}  // namespace
