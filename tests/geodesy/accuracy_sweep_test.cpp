// The routines against the independent reference on a dense grid: about a
// million UTM points across zone 31 and four million geocentric ones. Slow
// (tens of seconds); the quick grid of accuracy_test.cpp runs by default.
#include "geodesy/accuracy_sweep.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

TEST(AccuracySweep, UtmAcrossZone31AgainstTheReference) {
  const accuracy::Projection p = accuracy::measure_projection(0.05, 0.02);
  accuracy::print(p);
  struct Bound {
    double forward_easting;
    double forward_northing;
    double inverse;
    double round_trip;
  };
  // clang-format off
  const Bound bounds[accuracy::kBands] = {
      // mm: fwd E  fwd N  inverse  round trip
      {0.0031, 0.100, 1.40,  1.40},  // within 1 degree of the meridian
      {0.100,  2.10,  3.60,  2.70},  // 1 to 2 degrees
      {0.72,   10.8,  11.8,  4.40},  // 2 to 3 degrees
  };
  // clang-format on
  for (std::size_t b = 0; b < accuracy::kBands; ++b) {
    SCOPED_TRACE(testing::Message() << "band " << b);
    EXPECT_LE(p.band[b].forward_easting, bounds[b].forward_easting);
    EXPECT_LE(p.band[b].forward_northing, bounds[b].forward_northing);
    EXPECT_LE(p.band[b].inverse, bounds[b].inverse);
    EXPECT_LE(p.band[b].round_trip, bounds[b].round_trip);
  }
}

TEST(AccuracySweep, GeocentricAgainstTheReference) {
  const std::vector<accuracy::Height> rows = accuracy::measure_geocentric(
      {-11000.0, -100.0, 0.0, 1000.0, 10000.0, 100000.0, 1000000.0}, 0.1, 1.0);
  accuracy::print(rows);
  struct Bound {
    double centrgeo_horizontal;
    double centrgeo_height;
    double round_trip_height;
  };
  // Near the poles (down to 11 km from the axis on this grid) the height
  // keeps a rounding loss of about 0.004 mm times 1 km over the distance
  // from the axis: 0.0004 mm at the surface.
  // clang-format off
  const Bound bounds[] = {
      // mm: centrgeo horizontal, height; geocentr then centrgeo, height
      {0.0012,   0.0014,   0.0014},    // -11 000 m
      {0.000004, 0.0004,   0.000007},  // -100 m
      {0.000004, 0.0004,   0.000005},  // 0 m
      {0.000012, 0.0004,   0.000013},  // 1000 m
      {0.00098,  0.00116,  0.00116},   // 10 km
      {0.095,    0.113,    0.113},     // 100 km
      {7.3,      8.7,      8.7},       // 1000 km
  };
  // clang-format on
  ASSERT_EQ(rows.size(), std::size(bounds));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "height " << rows[i].height);
    EXPECT_LE(rows[i].geocentr, 0.000005);
    EXPECT_LE(rows[i].centrgeo_horizontal, bounds[i].centrgeo_horizontal);
    EXPECT_LE(rows[i].centrgeo_height, bounds[i].centrgeo_height);
    EXPECT_LE(rows[i].round_trip_height, bounds[i].round_trip_height);
  }
}

}  // namespace
