#include "convert/station.h"

#include <gtest/gtest.h>

namespace convert {
namespace {

// Round trip through the filter's own text: a station read as degrees,
// projected in its standard zone and read back from that zone comes back
// within the closed formulas' accuracy.
TEST(Station, UtmOfTheStandardZoneReadsBack) {
  Options to_utm;
  to_utm.from = Form::degrees;
  to_utm.to.add(Form::utm);
  Options from_utm;
  from_utm.from = Form::utm;
  from_utm.to.add(Form::degrees);
  for (double lat = -79.5; lat < 84; lat += 7.25) {
    for (double lon = -179.5; lon < 180; lon += 11.75) {
      LineFields f;
      const std::string line = std::to_string(lon) + " " + std::to_string(lat);
      ASSERT_TRUE(f.cut(line));
      Station s;
      ASSERT_FALSE(read_station(to_utm, f, s));
      ASSERT_FALSE(solve_station(to_utm, s));
      Station back;
      back.zone = s.zone;
      from_utm.zone = {false, false, s.zone, s.south};
      const std::string utm =
          std::to_string(s.xutm) + " " + std::to_string(s.yutm);
      ASSERT_TRUE(f.cut(utm));
      ASSERT_FALSE(read_station(from_utm, f, back));
      ASSERT_FALSE(solve_station(from_utm, back));
      EXPECT_NEAR(back.londec, std::stod(std::to_string(lon)), 1e-6) << line;
      EXPECT_NEAR(back.latdec, std::stod(std::to_string(lat)), 1e-6) << line;
    }
  }
}

}  // namespace
}  // namespace convert
