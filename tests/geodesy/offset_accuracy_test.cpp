// The UTM routines against the independent reference out to 9 degrees from
// the central meridian, where zone assistance and a typed neighbouring zone
// put stations. By default on a coarse grid that runs in a fraction of a
// second; with UTMGEO3D_SLOW set (the "slow" label) on the dense grid that
// gave the figures of docs/accuracy.md, in about twenty seconds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "geodesy/comob.h"
#include "geodesy/geoutm.h"
#include "geodesy/offset_sweep.h"

namespace {

bool dense_grid() { return std::getenv("UTMGEO3D_SLOW") != nullptr; }

TEST(OffsetAccuracy, UtmOutToNineDegreesAgainstTheReference) {
  const accuracy::OffsetTable t = dense_grid()
                                      ? accuracy::measure_offsets(10, 50)
                                      : accuracy::measure_offsets(1, 4);
  accuracy::print(t);
  struct Band {
    double forward;
    double inverse;
    double round_trip;
    const char* what;
  };
  // The figures of docs/accuracy.md, mm on the ground, the largest over
  // 80 south to 84 north. The errors grow about as the fourth power of the
  // offset; forward and inverse errors largely cancel in the round trip out
  // to 6 degrees, not beyond.
  // clang-format off
  const Band documented[accuracy::kOffsetBands] = {
      // forward  inverse  round trip
      {  0.0925,   1.327,   1.312, "0 to 1 degree from the central meridian"},
      {  2.006,    3.495,   2.597, "1 to 2 degrees"},
      { 10.48,    11.44,    4.213, "2 to 3 degrees"},
      { 33.33,    33.88,    5.237, "3 to 4 degrees"},
      { 81.63,    81.83,    5.242, "4 to 5 degrees"},
      {169.7,    169.6,     4.221, "5 to 6 degrees: the east edge of a zone"},
      {315.3,    314.7,    23.80,  "6 to 7 degrees: a typed neighbouring zone"},
      {539.6,    538.4,    63.05,  "7 to 8 degrees"},
      {867.3,    865.0,   132.7,   "8 to 9 degrees"},
  };
  // clang-format on
  // Each figure is rounded to four digits, and the coarse grid misses the
  // peak of a band by up to 1 %; a measurement further off, below as well
  // as above, means the routines or the documented figures have changed.
  const auto expect_documented = [](double measured, double figure) {
    EXPECT_LE(measured, figure * 1.0005);
    EXPECT_GE(measured, figure * 0.985);
  };
  for (std::size_t b = 0; b < accuracy::kOffsetBands; ++b) {
    SCOPED_TRACE(documented[b].what);
    const accuracy::StationErrors e = t.band(b);
    expect_documented(e.forward, documented[b].forward);
    expect_documented(e.inverse, documented[b].inverse);
    expect_documented(e.round_trip, documented[b].round_trip);
  }
}

TEST(OffsetAccuracy, ZoneAssistedStationAtTheEastEdgeOfItsZone) {
  // 3.01 degrees west, 25 north: zone assistance gives zone 29 (central
  // meridian 9 west), so the station lies 5.99 degrees east of it. The exact
  // grid position is GeographicLib's, in its exact (elliptic function) form:
  //   echo 25 -3.01 | TransverseMercatorProj -l -9
  //       -e 6378136.999999932 0.0033528106647592095 -p 9
  // plus the false easting; the northing comes out 168 mm short of it.
  geodesy::set_wgs84(geodesy::comob, 29);
  double xutm = 0;
  double yutm = 0;
  geodesy::geoutm(-3.01 / 0.9, 25 / 0.9, xutm, yutm);
  EXPECT_NEAR((yutm - 2778349.276234628) * 1000, -168.0, 0.5);
  EXPECT_NEAR((xutm - 1105162.388437654) * 1000, 0.0, 40.0);
}

}  // namespace
