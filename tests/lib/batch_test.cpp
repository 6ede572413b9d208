#include "utmgeo3d/batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "lib/batch_columns.h"

namespace utmgeo3d {
namespace {

using batch_test::pairs;
using batch_test::Results;

// The stations read through a stride of 2 from one interleaved array, the
// height one value for all (stride 0): the same bits on 1, 2 and 7
// threads, and the same as one station at a time.
TEST(Batch, SameBitsWhateverTheThreads) {
  const std::size_t n = 100000;
  const std::vector<double> ll = pairs(n);
  const double height = 321.5;
  const BatchIn in{{ll.data(), 2}, {ll.data() + 1, 2}, {&height, 0}, {}, {}};
  // The six-degree bands alone: the legacy method refuses only the
  // stations past the pole.
  const Converter c(Method::legacy, {ZoneRule::nearest});
  std::vector<Results> runs;
  for (const unsigned threads : {1U, 2U, 7U}) {
    runs.emplace_back(n);
    EXPECT_EQ(
        convert_batch(c, Input::degrees, in, runs.back().columns(), n, threads),
        n / 1000);
  }
  EXPECT_TRUE(runs[0] == runs[1]);
  EXPECT_TRUE(runs[0] == runs[2]);
  const Results& r = runs[0];
  for (std::size_t i = 0; i < n; i += 997) {
    SCOPED_TRACE(i);
    Station s;
    const Status st = c.from_degrees({ll[2 * i], ll[2 * i + 1]}, height, s);
    ASSERT_EQ(r.status[i], st);
    if (st != Status::ok) continue;
    EXPECT_EQ(r.easting[i], s.utm.easting);
    EXPECT_EQ(r.northing[i], s.utm.northing);
    EXPECT_EQ(r.zone[i], s.utm.zone);
    EXPECT_EQ(r.x[i], s.xyz.x);
    EXPECT_EQ(r.scale[i], s.scale);
    EXPECT_EQ(r.lat[i], s.grads.lat);
  }
}

TEST(Batch, RefusedStationsAreNaNWithTheirStatus) {
  const double lon[] = {3.0, 3.0, 3.0, 3.0};
  const double lat[] = {45.0, 95.0, std::nan(""), -45.0};
  Results r(4);
  const BatchIn in{{lon}, {lat}, {}, {}, {}};
  EXPECT_EQ(convert_batch(Converter(), Input::degrees, in, r.columns(), 4, 1),
            2U);
  const Status expected[] = {Status::ok, Status::latitude_out_of_range,
                             Status::not_finite, Status::ok};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.status[i], expected[i]);
    const bool ok = expected[i] == Status::ok;
    EXPECT_EQ(std::isnan(r.easting[i]), !ok);
    EXPECT_EQ(std::isnan(r.z[i]), !ok);
    EXPECT_EQ(std::isnan(r.lat_deg[i]), !ok);
    EXPECT_EQ(r.zone[i], ok ? 31 : -1);
  }
  EXPECT_EQ(r.south[3], 1);
  EXPECT_EQ(r.height[0], 0.0);  // a missing height column is 0
}

// UTM input through its zone and hemisphere columns, and its geocentric
// results read back: the worked values of the routines.
TEST(Batch, UtmAndGeocentricInput) {
  const double e[] = {700000.0, 300000.0};
  const double n[] = {5000000.0, 5000000.0};
  const std::int32_t zone[] = {31, 31};
  const std::uint8_t south[] = {0, 1};
  double lon[2] = {};
  double x[2] = {};
  double y[2] = {};
  double z[2] = {};
  BatchOut out;
  out.lon_grads = {lon};
  out.x = {x};
  out.y = {y};
  out.z = {z};
  ASSERT_EQ(convert_batch(Converter(), Input::utm,
                          {{e}, {n}, {}, {zone}, {south}}, out, 2, 1),
            0U);
  EXPECT_NEAR(lon[0], 6.1590260635, 1e-10);
  EXPECT_NEAR(lon[1], 0.5076406032, 1e-10);
  double lat[2] = {};
  double h[2] = {};
  BatchOut back;
  back.lat_grads = {lat};
  back.height = {h};
  ASSERT_EQ(convert_batch(Converter(), Input::geocentric,
                          {{x}, {y}, {z}, {}, {}}, back, 2, 1),
            0U);
  EXPECT_NEAR(lat[0], 50.1390598592, 1e-9);
  EXPECT_NEAR(lat[1], -50.1390598592, 1e-9);
  EXPECT_NEAR(h[0], 0.0, 1e-6);
}

}  // namespace
}  // namespace utmgeo3d
