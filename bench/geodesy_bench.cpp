// Micro-benchmarks of the geodetic routines on stations of zone 31 (within
// 3.3 grads of its central meridian, latitudes -80 to 84 degrees, heights
// -100 to 3000 m), drawn once from a fixed seed. A libm baseline of one sine
// and one cosine per call stands beside them for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "geodesy/geodesy.h"

namespace {

constexpr std::size_t kStations = 4096;  // a power of two: cheap wrap-around

// One station in three forms: geographic, UTM and geocentric. Each conversion benchmark takes the
// form it needs as input, so no preparatory conversion is timed with it.
struct Station {
  double lon;  // grads
  double lat;  // grads
  double alt;  // metres
  double xutm;
  double yutm;
  std::int32_t hemi;
  double x;
  double y;
  double z;
};

const std::vector<Station>& stations() {
  // The stations are made once, on the first call. set_wgs84 has to come first, because geoutm and
  // geocentr are given neither ellipsoid nor zone as arguments.
  static const std::vector<Station> kAll = [] {
    geodesy::set_wgs84(geodesy::comob, 31);
    std::mt19937_64 random(20240531);
    // The central meridian, 3 degrees, is 3.3333 grads. The range is thus 0.0333 to 6.6333 grads,
    // or 0.03 to 5.97 degrees, just inside the zone's edges at 0 and 6.
    std::uniform_real_distribution<double> lon(3.0 / 0.9 - 3.3,
                                               3.0 / 0.9 + 3.3);
    std::uniform_real_distribution<double> lat(-80.0 / 0.9, 84.0 / 0.9);
    std::uniform_real_distribution<double> alt(-100.0, 3000.0);
    std::vector<Station> all(kStations);
    for (Station& s : all) {
      s.lon = lon(random);
      s.lat = lat(random);
      s.alt = alt(random);
      // The UTM and geocentric values come from the library's own forward routines, so a change to
      // those also changes the input of the utmgeo, centrgeo and echutm benchmarks.
      geodesy::geoutm(s.lon, s.lat, s.xutm, s.yutm);
      s.hemi = s.lat < 0.0 ? -1 : 1;
      geodesy::geocentr(s.lon, s.lat, s.alt, s.x, s.y, s.z);
    }
    return all;
  }();
  return kAll;
}

// The mask keeps the low 12 bits, so 4095 is followed by 0 again and 4097 gives station 1. It
// equals a modulo only while kStations is a power of two.
const Station& at(std::size_t i) { return stations()[i & (kStations - 1)]; }

void BM_libm_sin_cos(benchmark::State& state) {
  // Radians per grad: 100 grads become pi / 2. BM_arcme does the same lookup and scaling, so the
  // two timings differ by the routines called.
  const double g = geodesy::kPi / 200.0;
  std::size_t i = 0;
  for (auto _ : state) {
    const double phi = at(i++).lat * g;
    benchmark::DoNotOptimize(std::sin(phi));
    benchmark::DoNotOptimize(std::cos(phi));
  }
  // One item is one station, that is a sine and a cosine together.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_libm_sin_cos);

void BM_arcme(benchmark::State& state) {
  // The setup stands outside the timed loop. It is repeated in each geodesy benchmark because
  // comob is shared, so that none depends on which benchmark ran before it.
  geodesy::set_wgs84(geodesy::comob, 31);
  const double g = geodesy::kPi / 200.0;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(geodesy::arcme(at(i++).lat * g));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_arcme);

void BM_geoutm(benchmark::State& state) {
  geodesy::set_wgs84(geodesy::comob, 31);
  std::size_t i = 0;
  double xutm = 0.0;
  double yutm = 0.0;
  for (auto _ : state) {
    const Station& s = at(i++);
    geodesy::geoutm(s.lon, s.lat, xutm, yutm);
    benchmark::DoNotOptimize(xutm);
    benchmark::DoNotOptimize(yutm);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_geoutm);

void BM_utmgeo(benchmark::State& state) {
  geodesy::set_wgs84(geodesy::comob, 31);
  std::size_t i = 0;
  double lon = 0.0;
  double lat = 0.0;
  for (auto _ : state) {
    const Station& s = at(i++);
    // The outputs lon and lat stand before the last input, hemi, which is -1 for southern
    // latitudes and 1 otherwise, the equator included.
    geodesy::utmgeo(s.xutm, s.yutm, lon, lat, s.hemi);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_utmgeo);

void BM_geocentr(benchmark::State& state) {
  geodesy::set_wgs84(geodesy::comob, 31);
  std::size_t i = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  for (auto _ : state) {
    const Station& s = at(i++);
    geodesy::geocentr(s.lon, s.lat, s.alt, x, y, z);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(z);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_geocentr);

void BM_centrgeo(benchmark::State& state) {
  geodesy::set_wgs84(geodesy::comob, 31);
  std::size_t i = 0;
  double lon = 0.0;
  double lat = 0.0;
  double alt = 0.0;
  for (auto _ : state) {
    const Station& s = at(i++);
    geodesy::centrgeo(s.x, s.y, s.z, lon, lat, alt);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(alt);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_centrgeo);

void BM_echutm(benchmark::State& state) {
  geodesy::set_wgs84(geodesy::comob, 31);
  std::size_t i = 0;
  for (auto _ : state) {
    const Station& s = at(i++);
    // The result is returned, not written through a reference, so it goes straight to
    // DoNotOptimize, which keeps the call from being dropped.
    benchmark::DoNotOptimize(geodesy::echutm(s.xutm, s.yutm));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_echutm);

}  // namespace
