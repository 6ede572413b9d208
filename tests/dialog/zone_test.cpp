/*
 * Pins down the zone that zone_of_longitude returns and the value it leaves in its argument, which
 * it takes by reference. One test walks a table of ordinary and edge longitudes; the other feeds
 * it values no 32-bit zone could hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialog/control.h"

namespace dialog {
namespace {

TEST(ZoneAssistance, ZoneOfLongitude) {
  struct Case {
    double longitude;
    std::int32_t zone;
    double stored;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {   3.0, 31,    3.0, "a central meridian"},
      {   0.0, 30,    0.0, "Greenwich"},
      {   5.9, 31,    5.9, "just west of a zone edge"},
      {   6.0, 31,    6.0, "a zone edge belongs to the zone to its west"},
      {   9.0, 32,    9.0, "the next central meridian"},
      {  -3.0, 30,   -3.0, "west of Greenwich"},
      { 360.0, 30,    0.0, "above 180 is taken 360 lower"},
      { 181.0,  0, -179.0, "181 becomes -179, zone 0"},
      {-178.0,  0, -178.0, "truncation toward zero gives 0"},
      {-190.0, -1, -190.0, "and negative zones further west"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The call may rewrite its argument, so a mutable copy goes in: 360.0 gives zone 30 and leaves
    // 0.0.
    double longitude = c.longitude;
    EXPECT_EQ(zone_of_longitude(longitude), c.zone);
    EXPECT_EQ(longitude, c.stored);
  }
}

TEST(ZoneAssistance, OutOfRangeLongitudesStayDefined) {
  double huge = 1e300;
  // Results too large for the integer type clamp to its limits, while NaN gives 0.
  EXPECT_EQ(zone_of_longitude(huge), INT32_MAX);
  double west = -1e300;
  EXPECT_EQ(zone_of_longitude(west), INT32_MIN);
  double nan = std::nan("");
  EXPECT_EQ(zone_of_longitude(nan), 0);
}

}  // namespace
}  // namespace dialog
