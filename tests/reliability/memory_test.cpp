// Inputs far larger than any buffer, run in flat memory: a name, a number
// and a file name each a single 64 MiB line, a quoted text that never closes, a
// repeat count of 200000000 against three items, and 100,000 records. The
// peak resident set of the child, from wait4, must stay a few megabytes
// whatever the input's size. With UTMGEO3D_SLOW set (the "slow" label runs
// it so) the lines are 1 GiB and the records ten million.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"
#include "result_shape.h"
#include "support/device_node.h"

namespace reliability {
namespace {

bool big_inputs() { return std::getenv("UTMGEO3D_SLOW") != nullptr; }
std::size_t line_bytes() { return big_inputs() ? 1u << 30 : 64u << 20; }
std::size_t record_total() { return big_inputs() ? 10000000 : 100000; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// What the program may hold beyond a run on a one-line data file. Under
// AddressSanitizer the pieces the threads free wait in its quarantine and
// each thread has its own allocator cache, so the room is wider there;
// the plain build keeps the tight figure.
constexpr std::size_t kGrowthKb = (kSanitized ? 16 : 8) * 1024;
// The plain program's bound; the sanitizers' own memory lies above it.
constexpr std::size_t kPlainBoundKb = 16 * 1024;

// `head`, `count` copies of `fill`, `tail`: written a megabyte at a time.
void write_long_file(const std::string& path, std::string_view head, char fill,
                     std::size_t count, std::string_view tail) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << head;
  const std::string chunk(1u << 20, fill);
  for (std::size_t left = count; left > 0;) {
    const std::size_t n = std::min(left, chunk.size());
    file.write(chunk.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  file << tail;
}

void write_records(const std::string& path, std::size_t count) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  for (std::size_t i = 0; i < count; ++i) {
    chunk += utm_record(i);
    if (chunk.size() >= (1u << 20) || i + 1 == count) {
      file << chunk;
      chunk.clear();
    }
  }
}

struct Outcome {
  Ended ended;
  std::string err;
};

// A file-mode run of `type` with standard output thrown away.
Outcome run_quietly(const TempFolder& folder, std::string_view answers) {
  MemoryFile in(answers);
  MemoryFile err;
  const DeviceNode out(Device::null, O_WRONLY);
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  Outcome outcome{wait_for(start(launch)), {}};
  outcome.err = err.contents();
  return outcome;
}

std::size_t baseline_kb() {
  TempFolder folder;
  write_file(folder / "d", utm_records(1));
  return run_quietly(folder, "2\nd\nr\n31\nUTM\n1\n").ended.peak_kb;
}

void expect_flat(const Ended& ended, std::size_t baseline) {
  EXPECT_LE(ended.peak_kb, baseline + kGrowthKb) << "baseline " << baseline;
  if (!kSanitized) EXPECT_LE(ended.peak_kb, kPlainBoundKb);
}

TEST(FlatMemory, LongLinesAndRepeats) {
  struct Case {
    std::string head;
    char fill;
    std::size_t count;
    std::string tail;
    const char* type;
    int status;
    std::string err;
    std::size_t records;
    const char* what;
  };
  const std::size_t n = line_bytes();
  const std::string cut = data_file_error("d", 1, "End of file");
  // clang-format off
  const Case cases[] = {
      {"",     'A', n, " 700000 5000000 100\n", "UTM\n1", 0, "",  3,
       "a station name of one long line"},
      {"STA ", '7', n, " 5000000 100\n",        "UTM\n1", 0, "",  3,
       "a number with digits all along the line"},
      {"'",    'B', n, "",                      "TRD",    2, cut, 0,
       "a quoted text that never closes"},
      {"200000000*1\n", ' ', 0, "",             "GEO\n1", 0, "",  2,
       "a repeat count of 200000000 against three items"},
  };
  // clang-format on
  const std::size_t baseline = baseline_kb();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_long_file(folder / "d", c.head, c.fill, c.count, c.tail);
    const Outcome outcome =
        run_quietly(folder, "2\nd\nr\n31\n" + std::string(c.type) + "\n");
    EXPECT_EQ(exit_status(outcome.ended), c.status);
    EXPECT_EQ(outcome.err, c.err);
    const std::string result = read_file(folder / "r");
    EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::whole_stations),
              "");
    EXPECT_EQ(result_shape::record_count(result), c.records);
    expect_flat(outcome.ended, baseline);
  }
}

// A file name is kept only up to the longest path; the rest of its line is
// counted, not held.
TEST(FlatMemory, AFileNameOfOneLongLine) {
  TempFolder folder;
  write_file(folder / "d", utm_records(1));
  const std::size_t n = line_bytes();
  write_long_file(folder / "answers", "2\nd\n", 'n', n, "\n31\nUTM\n1\n");
  const int in = ::open((folder / "answers").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  MemoryFile err;
  const DeviceNode out(Device::null, O_WRONLY);
  ASSERT_GE(out.fd(), 0);
  Launch launch;
  launch.folder = folder.path();
  launch.in = in;
  launch.out = out.fd();
  launch.err = err.fd();
  const Ended ended = wait_for(start(launch));
  ::close(in);
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_TRUE(is_error_stop(
      err.contents(), 11, "",
      "File name too long (" + std::to_string(n) + " bytes; at most 4095)"));
  expect_flat(ended, baseline_kb());
}

TEST(FlatMemory, ManyRecords) {
  TempFolder folder;
  write_records(folder / "d", record_total());
  const Outcome outcome = run_quietly(folder, "2\nd\nr\n31\nUTM\n1\n");
  EXPECT_EQ(exit_status(outcome.ended), 0);
  EXPECT_EQ(outcome.err, "");
  // Three records a station, 156 bytes; the file is too big to read back
  // whole, so its last station stands for the rest.
  constexpr std::size_t kStationBytes = 156;
  std::ifstream result(folder / "r", std::ios::binary | std::ios::ate);
  ASSERT_EQ(static_cast<std::size_t>(result.tellg()),
            kStationBytes * record_total());
  std::string last(kStationBytes, '\0');
  result.seekg(-static_cast<std::streamoff>(kStationBytes), std::ios::end);
  result.read(last.data(), static_cast<std::streamsize>(kStationBytes));
  EXPECT_EQ(result_shape::flaw(last, result_shape::Ending::whole_stations), "");
  EXPECT_EQ(last.substr(0, 8), utm_record(record_total() - 1).substr(0, 8));
  expect_flat(outcome.ended, baseline_kb());
}

}  // namespace
}  // namespace reliability
