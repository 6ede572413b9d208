// The library's batch API beside two plain loops that compute the same
// columns, on 1 M stations of zone 31 (within 3 degrees of its central
// meridian, latitudes -80 to 84 degrees, heights 0 to 1000 m) drawn once
// from a fixed seed: one over the pure routines, the floor the batch's
// cost per station is held against, and one over the library's own call
// for one station with the same forms. The batch runs on 1 and 2 threads.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "forms/angles.h"
#include "geodesy/geodesy.h"
#include "utmgeo3d/utmgeo3d.h"

namespace {

// Length of every input and output column here, and the count handed to convert_batch. The loops
// index up to it without a bounds check, so a new buffer must be sized by it too.
constexpr std::size_t kStations = 1000000;

// Parallel arrays: index i is the same station in all five. Longitude and latitude are in decimal
// degrees; easting and northing are that station's zone 31 coordinates, so either side can serve
// as input.
struct Columns {
  std::vector<double> lon, lat, height, easting, northing;
};

// Built on the first call and shared read-only afterwards. Each job calls it before its timed
// loop, so whichever runs first pays for the drawing outside the measurement.
const Columns& stations() {
  static const Columns kAll = [] {
    Columns c;
    std::mt19937_64 random(20240531);
    std::uniform_real_distribution<double> lon(0.0, 6.0);
    std::uniform_real_distribution<double> lat(-80.0, 84.0);
    std::uniform_real_distribution<double> height(0.0, 1000.0);
    geodesy::Comob block{};
    geodesy::set_wgs84(block, 31);
    for (std::size_t i = 0; i < kStations; ++i) {
      // The three draws share one generator, so changing their order or adding another changes
      // every later station.
      c.lon.push_back(lon(random));
      c.lat.push_back(lat(random));
      c.height.push_back(height(random));
      double e = 0.0;
      double n = 0.0;
      // Dividing by 0.9 turns degrees into grads: 45 degrees / 0.9 = 50 grads.
      geodesy::geoutm_from_equator(block, c.lon.back() / 0.9,
                                   c.lat.back() / 0.9, e, n);
      // Stations south of the equator are kept as zone 31 north as well, so the jobs from UTM can
      // give one hemisphere for the whole column.
      c.easting.push_back(e);
      c.northing.push_back(n);  // all in the north: no false northing
    }
    return c;
  }();
  return kAll;
}

// Makes the reported rate stations per second. It must follow the timed loop, when the iteration
// count is final, and it counts a station once however many threads shared the work.
void count_items(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kStations));
}

// Degrees to zone 31 north: easting and northing.
void BM_loop_to_utm(benchmark::State& state) {
  const Columns& in = stations();
  // Allocated before timing starts, so the loop measures conversion and not the vectors'
  // allocation and zero filling.
  std::vector<double> e(kStations);
  std::vector<double> n(kStations);
  geodesy::Comob block{};
  geodesy::set_wgs84(block, 31);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kStations; ++i) {
      geodesy::geoutm_from_equator(
          block, forms::from_decimal_degrees(in.lon[i]),
          forms::from_decimal_degrees(in.lat[i]), e[i], n[i]);
    }
    // Letting the pointers escape and then clobbering memory makes the compiler treat the results
    // as read; otherwise it could drop the stores.
    benchmark::DoNotOptimize(e.data());
    benchmark::DoNotOptimize(n.data());
    benchmark::ClobberMemory();
  }
  count_items(state);
}

void BM_station_loop_to_utm(benchmark::State& state) {
  const Columns& in = stations();
  std::vector<double> e(kStations);
  std::vector<double> n(kStations);
  // Zone and hemisphere are forced to match the plain loop's block. By the standard grid's
  // exceptions, 5 degrees east, 60 degrees north would fall in zone 32.
  const utmgeo3d::Converter c(
      utmgeo3d::Method::legacy,
      {utmgeo3d::ZoneRule::forced, 31, utmgeo3d::Hemisphere::north},
      utmgeo3d::Form::utm);
  // Runs on over all iterations; handing it to DoNotOptimize keeps the status comparison in the
  // measured work.
  std::size_t refused = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kStations; ++i) {
      utmgeo3d::Station s;
      if (c.from_degrees({in.lon[i], in.lat[i]}, 0.0, s) !=
          utmgeo3d::Status::ok) {
        ++refused;
      }
      e[i] = s.utm.easting;
      n[i] = s.utm.northing;
    }
    benchmark::DoNotOptimize(refused);
    benchmark::DoNotOptimize(e.data());
    benchmark::DoNotOptimize(n.data());
    benchmark::ClobberMemory();
  }
  count_items(state);
}

void BM_batch_to_utm(benchmark::State& state) {
  const Columns& in = stations();
  std::vector<double> e(kStations);
  std::vector<double> n(kStations);
  const utmgeo3d::Converter c(
      utmgeo3d::Method::legacy,
      {utmgeo3d::ZoneRule::forced, 31, utmgeo3d::Hemisphere::north});
  // Only the two angle columns are given; height, zone and hemisphere stay empty, as the converter
  // already forces the zone.
  const utmgeo3d::BatchIn from{{in.lon.data()}, {in.lat.data()}, {}, {}, {}};
  utmgeo3d::BatchOut to;
  to.easting = {e.data()};
  to.northing = {n.data()};
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(utmgeo3d::convert_batch(
        c, utmgeo3d::Input::degrees, from, to, kStations, threads));
    benchmark::ClobberMemory();
  }
  count_items(state);
}

// What the jobs from UTM write: degrees and geocentric X, Y, Z.
struct Geographic {
  // The jobs unpack these members by position as lon, lat, x, y, z. All have one type, so a
  // reordering would compile and silently swap columns.
  std::vector<double> lon = std::vector<double>(kStations);
  std::vector<double> lat = std::vector<double>(kStations);
  std::vector<double> x = std::vector<double>(kStations);
  std::vector<double> y = std::vector<double>(kStations);
  std::vector<double> z = std::vector<double>(kStations);
};

// Zone 31 north to degrees and geocentric X, Y, Z.
void BM_loop_from_utm(benchmark::State& state) {
  const Columns& in = stations();
  Geographic out;
  auto& [lon, lat, x, y, z] = out;
  geodesy::Comob block{};
  geodesy::set_wgs84(block, 31);
  geodesy::Comob centre{};
  geodesy::set_wgs84(centre, 0);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kStations; ++i) {
      double lon_g = 0.0;
      double lat_g = 0.0;
      geodesy::utmgeo(block, in.easting[i], in.northing[i], lon_g, lat_g, 1);
      lon[i] = forms::to_decimal_degrees(lon_g);
      lat[i] = forms::to_decimal_degrees(lat_g);
      // Takes the angles as utmgeo left them, not the degrees just stored, and uses the block set
      // up with 0 instead of 31.
      geodesy::geocentr(centre, lon_g, lat_g, in.height[i], x[i], y[i], z[i]);
    }
    benchmark::DoNotOptimize(lon.data());
    benchmark::ClobberMemory();
  }
  count_items(state);
}

void BM_station_loop_from_utm(benchmark::State& state) {
  const Columns& in = stations();
  Geographic out;
  auto& [lon, lat, x, y, z] = out;
  // The zone options stay at their defaults because each from_utm call names its zone and
  // hemisphere; the two forms match what the plain loop computes.
  const utmgeo3d::Converter c(
      utmgeo3d::Method::legacy, {},
      utmgeo3d::Form::degrees | utmgeo3d::Form::geocentric);
  std::size_t refused = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kStations; ++i) {
      utmgeo3d::Station s;
      if (c.from_utm(
              {31, utmgeo3d::Hemisphere::north, in.easting[i], in.northing[i]},
              in.height[i], s) != utmgeo3d::Status::ok) {
        ++refused;
      }
      lon[i] = s.degrees.lon;
      lat[i] = s.degrees.lat;
      x[i] = s.xyz.x;
      y[i] = s.xyz.y;
      z[i] = s.xyz.z;
    }
    benchmark::DoNotOptimize(refused);
    benchmark::DoNotOptimize(lon.data());
    benchmark::ClobberMemory();
  }
  count_items(state);
}

void BM_batch_from_utm(benchmark::State& state) {
  const Columns& in = stations();
  Geographic out;
  auto& [lon, lat, x, y, z] = out;
  // One zone and one hemisphere flag serve all stations: the 0 beside their pointers below is the
  // step from one station to the next. Both must outlive the timed loop.
  const std::int32_t zone = 31;
  const std::uint8_t south = 0;
  const utmgeo3d::Converter c;
  const utmgeo3d::BatchIn from{{in.easting.data()},
                               {in.northing.data()},
                               {in.height.data()},
                               {&zone, 0},
                               {&south, 0}};
  utmgeo3d::BatchOut to;
  to.lon_degrees = {lon.data()};
  to.lat_degrees = {lat.data()};
  to.x = {x.data()};
  to.y = {y.data()};
  to.z = {z.data()};
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(utmgeo3d::convert_batch(
        c, utmgeo3d::Input::utm, from, to, kStations, threads));
    benchmark::ClobberMemory();
  }
  count_items(state);
}

BENCHMARK(BM_loop_to_utm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_station_loop_to_utm)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each Arg becomes state.range(0), the thread count. Wall-clock time is used because the main
// thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_batch_to_utm)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_loop_from_utm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_station_loop_from_utm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_batch_from_utm)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
