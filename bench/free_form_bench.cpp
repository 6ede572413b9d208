// Free-form reading of data-file records (a station name and three reals)
// from a large in-memory text, beside std::from_chars and strtod scanning
// the same text.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"

namespace {

// The names run from PT00000 to PT99999, so 100000 records is the most that can go without a
// repeat: make_records takes the index modulo 100000.
constexpr std::size_t kRecords = 100000;

// UTM records of zone 31 as a survey would hold them: easting and northing
// to the millimetre or finer, altitude to the centimetre, one blank apart.
std::string make_records(std::size_t count) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> easting(166000.0, 834000.0);
  std::uniform_real_distribution<double> northing(0.0, 9330000.0);
  std::uniform_real_distribution<double> altitude(-400.0, 4800.0);
  std::uniform_int_distribution<int> decimals(3, 6);
  std::string text;
  char line[128];
  for (std::size_t i = 0; i < count; ++i) {
    // One draw serves both easting and northing, so the two have the same number of decimals
    // within a record.
    const int places = decimals(random);
    // The longest record, at 6 decimals, takes 45 characters with its line end, well within the
    // 128 of line. snprintf returns the length without the terminating null, which is just what
    // the append needs.
    const int n = std::snprintf(line, sizeof line, "PT%05zu %.*f %.*f %.2f\n",
                                i % 100000, places, easting(random), places,
                                northing(random), altitude(random));
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

// The text is built on the first call and then kept, so the record benchmarks scan the same bytes
// and their rates can be compared.
const std::string& records() {
  static const std::string text = make_records(kRecords);
  return text;
}

// Call this after the timing loop, when iterations() gives the passes done. One pass counts as
// 100000 items, so the item rate is in records, not passes.
void report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kRecords));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(records().size()));
}

void BM_FreeFormRecords(benchmark::State& state) {
  textio::InputBuffer in;
  textio::FixedText<8> station;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  // The items refer to the locals, so a read delivers its values in station, x, y and z.
  const textio::Item items[] = {textio::Item::text(station.ref()),
                                textio::Item::real(x), textio::Item::real(y),
                                textio::Item::real(z)};
  textio::ReadFailure failure;
  for (auto _ : state) {
    // Attaching again starts the pass at the first record. The inner loop stops at the first
    // outcome other than ok, be it the end of the text or a failed record.
    in.attach_text(records());
    double sum = 0.0;
    while (textio::read_free_form(in, items, failure) == textio::Outcome::ok) {
      sum += x + y + z;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(station);
  }
  report(state);
}
BENCHMARK(BM_FreeFormRecords)->Unit(benchmark::kMillisecond);

// The same records from a file, as file mode reads them: 64 KiB blocks
// through read(2).
void BM_FreeFormRecordsFromFile(benchmark::State& state) {
  const int fd = ::memfd_create("records", 0);
  const std::string& text = records();
  // A short write counts as a failure too, since report() assumes that the file holds the whole
  // text.
  if (fd < 0 || ::write(fd, text.data(), text.size()) !=
                    static_cast<ssize_t>(text.size())) {
    state.SkipWithError("cannot make the records file");
    return;
  }
  textio::InputBuffer in;
  textio::FixedText<8> station;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  const textio::Item items[] = {textio::Item::text(station.ref()),
                                textio::Item::real(x), textio::Item::real(y),
                                textio::Item::real(z)};
  textio::ReadFailure failure;
  // The write leaves the file offset at the end, and so does a finished pass; without the seek to
  // 0 a pass would find nothing to read.
  for (auto _ : state) {
    ::lseek(fd, 0, SEEK_SET);
    in.attach(fd);
    double sum = 0.0;
    while (textio::read_free_form(in, items, failure) == textio::Outcome::ok) {
      sum += x + y + z;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(station);
  }
  in.detach();
  ::close(fd);
  report(state);
}
BENCHMARK(BM_FreeFormRecordsFromFile)->Unit(benchmark::kMillisecond);

// The baseline: the library's own conversion over the same tokens, with no
// grammar beyond "blank or line end separates".
void BM_FromCharsRecords(benchmark::State& state) {
  const std::string& text = records();
  for (auto _ : state) {
    const char* p = text.data();
    const char* const end = p + text.size();
    double sum = 0.0;
    while (p < end) {
      while (p < end && *p != ' ') ++p;  // the station name
      // from_chars does not skip blanks, hence p + 1: p stands on the blank before the number, and
      // the returned pointer stands on the blank or line end after it. In "PT00000 1.5 2.5 3.5" p
      // moves from the blank after the name to the one after 1.5, and so on. This holds only with
      // exactly one blank between fields.
      for (int field = 0; field < 3; ++field) {
        double value = 0.0;
        p = std::from_chars(p + 1, end, value).ptr;
        sum += value;
      }
      ++p;  // the line end
    }
    benchmark::DoNotOptimize(sum);
  }
  report(state);
}
BENCHMARK(BM_FromCharsRecords)->Unit(benchmark::kMillisecond);

void BM_StrtodRecords(benchmark::State& state) {
  const std::string& text = records();
  for (auto _ : state) {
    const char* p = text.data();
    const char* const end = p + text.size();
    double sum = 0.0;
    while (p < end) {
      while (*p != ' ') ++p;
      for (int field = 0; field < 3; ++field) {
        char* after = nullptr;
        // strtod skips the leading blank itself, so p is passed as it is. It takes no end pointer;
        // the line end after the altitude is what stops it in the last record.
        sum += std::strtod(p, &after);
        p = after;
      }
      ++p;
    }
    benchmark::DoNotOptimize(sum);
  }
  report(state);
}
BENCHMARK(BM_StrtodRecords)->Unit(benchmark::kMillisecond);

// One real of a million digits: the bounded-memory path.
void BM_FreeFormMillionDigitReal(benchmark::State& state) {
  const std::string text = "0." + std::string(1000000, '3') + "\n";
  textio::InputBuffer in;
  double value = 0.0;
  const textio::Item items[] = {textio::Item::real(value)};
  textio::ReadFailure failure;
  for (auto _ : state) {
    in.attach_text(text);
    benchmark::DoNotOptimize(textio::read_free_form(in, items, failure));
    benchmark::DoNotOptimize(value);
  }
  // Only bytes are reported, 1000003 per pass: the leading "0.", the digits and the line end.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FreeFormMillionDigitReal)->Unit(benchmark::kMillisecond);

}  // namespace
