// Fields are the hot path of file mode: about 25 F fields per station. Each
// F benchmark has a std::to_chars fixed-notation baseline beside it on the
// same values (a libc-level conversion without the field's rounding rules,
// padding or overflow handling).
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <random>
#include <vector>

#include "textio/fields/field.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"

namespace {

constexpr std::size_t kValues = 4096;  // a power of two, for the index mask

// Fixed-seed values spread like the program's: `scale` times a uniform
// number in [-1, 1), or in [0, 1) when `signed_values` is false.
std::vector<double> values(double scale, bool signed_values,
                           std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(signed_values ? -1.0 : 0.0, 1.0);
  std::vector<double> out(kValues);
  for (double& v : out) v = scale * unit(rng);
  return out;
}

void field(benchmark::State& state, const std::vector<double>& xs, int w,
           int d) {
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    std::size_t n = textio::format_f(xs[i++ & (kValues - 1)], w, d, out.data());
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * w);
}

void to_chars_baseline(benchmark::State& state, const std::vector<double>& xs,
                       int d) {
  std::array<char, 64> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto result =
        std::to_chars(out.data(), out.data() + out.size(),
                      xs[i++ & (kValues - 1)], std::chars_format::fixed, d);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Longitudes and latitudes in grads and degrees, as the geographic lines.
const std::vector<double> kAngles = values(400.0, true, 1);
// Eastings, northings and geocentric coordinates in metres.
const std::vector<double> kMetres = values(9.3e6, true, 2);
// Seconds of arc.
const std::vector<double> kSeconds = values(60.0, false, 3);

void BM_F17_8(benchmark::State& state) { field(state, kAngles, 17, 8); }
void BM_F17_8_to_chars(benchmark::State& state) {
  to_chars_baseline(state, kAngles, 8);
}
void BM_F14_4(benchmark::State& state) { field(state, kMetres, 14, 4); }
void BM_F14_4_to_chars(benchmark::State& state) {
  to_chars_baseline(state, kMetres, 4);
}
void BM_F9_5(benchmark::State& state) { field(state, kSeconds, 9, 5); }
void BM_F9_5_to_chars(benchmark::State& state) {
  to_chars_baseline(state, kSeconds, 5);
}

constexpr textio::Layout kMetresLine{"(5X,3(F14.4,3X))"};
constexpr textio::Layout kTrdRecord{"(2a,3(a,F15.4))"};

// A whole UTM or geocentric console line: three F14.4 fields and the
// pending-blank rule, built as the output path builds it (with a memo of
// digits, which new values never hit).
void BM_line_5X_3F14_4_3X(benchmark::State& state) {
  std::array<char, textio::kLineRoom> out{};
  textio::FieldMemo memo;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::array<textio::OutItem, 3> items = {
        kMetres[i & (kValues - 1)], kMetres[(i + 1) & (kValues - 1)],
        kMetres[(i + 2) & (kValues - 1)]};
    i += 3;
    std::size_t n = textio::build_line<kMetresLine>(items, out.data(), memo);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 54);
}

// The geocentric line and then its TRD record with the same three values,
// as a station in file mode writes them: the record's fields find their
// digits in the memo.
void BM_line_and_record(benchmark::State& state) {
  std::array<char, textio::kLineRoom> out{};
  textio::FieldMemo memo;
  std::size_t i = 0;
  for (auto _ : state) {
    const double x = kMetres[i & (kValues - 1)];
    const double y = kMetres[(i + 1) & (kValues - 1)];
    const double z = kMetres[(i + 2) & (kValues - 1)];
    i += 3;
    const std::array<textio::OutItem, 3> line = {x, y, z};
    std::size_t n = textio::build_line<kMetresLine>(line, out.data(), memo);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
    const std::array<textio::OutItem, 8> record = {"PT1     ", ";TRD", ";", x,
                                                   ";",        y,      ";", z};
    n = textio::build_line<kTrdRecord>(record, out.data(), memo);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 115);
}

BENCHMARK(BM_F17_8);
BENCHMARK(BM_F17_8_to_chars);
BENCHMARK(BM_F14_4);
BENCHMARK(BM_F14_4_to_chars);
BENCHMARK(BM_F9_5);
BENCHMARK(BM_F9_5_to_chars);
BENCHMARK(BM_line_5X_3F14_4_3X);
BENCHMARK(BM_line_and_record);

}  // namespace
