// Output the system refuses: standard output on a full device, and files
// that may grow no further. The run ends with the error stop, and the
// result file keeps whole records, those written before the refusal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"
#include "result_shape.h"
#include "support/device_node.h"

namespace reliability {
namespace {

constexpr const char* kFileMode = "2\nd\nr\n31\nUTM\n1\n";

TEST(RefusedOutput, StandardOutputOnAFullDeviceStopsTheRun) {
  TempFolder folder;
  write_file(folder / "d", utm_records(3));
  MemoryFile in(kFileMode);
  MemoryFile err;
  const DeviceNode full(Device::full, O_WRONLY);
  ASSERT_GE(full.fd(), 0);
  Launch launch = launch_in(folder.path(), in.fd(), full.fd(), err.fd());
  const Ended ended = wait_for(start(launch));
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_TRUE(
      is_error_stop(err.contents(), 6, "stdout", "No space left on device"));
  // The banner was refused: no file was asked for, none was made.
  EXPECT_NE(::access((folder / "r").c_str(), F_OK), 0);
}

// Regression: at the file size limit the program was killed by SIGXFSZ
// (with a core dump where those are kept), and a block refused part way
// left a cut record at the end of the result file.
TEST(RefusedOutput, ResultFileAtTheSizeLimitKeepsWholeRecords) {
  struct Case {
    rlim_t limit;
    std::size_t stations;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {5000,   1000, "the first block is refused part way"},
      {20000,  1000, "two blocks fit, the third is refused part way"},
      {16384,  1000, "two blocks fit exactly, the third is refused at once"},
      {400,    3,    "the one block, written as the run ends, is refused "
                     "part way"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "d", utm_records(c.stations));
    MemoryFile in(kFileMode);
    MemoryFile err;
    // The limit holds for every file written, the console's too, unless
    // it is a device.
    const DeviceNode out(Device::null, O_WRONLY);
    ASSERT_GE(out.fd(), 0);
    Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
    launch.file_size_limit = c.limit;
    const Ended ended = wait_for(start(launch));
    EXPECT_EQ(exit_status(ended), 2) << "status " << ended.status;
    EXPECT_TRUE(is_error_stop(err.contents(), 11, "r", "File too large"));
    const std::string result = read_file(folder / "r");
    EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station),
              "");
    EXPECT_LE(result.size(), c.limit);
  }
}

// Standard output reaches the limit first, inside a station: the records
// written so far, already whole, stay. (Standard output itself may end in
// a cut line: it is not the program's own file to take back.)
TEST(RefusedOutput, StandardOutputAtTheSizeLimitKeepsTheResultRecords) {
  TempFolder folder;
  write_file(folder / "d", utm_records(1000));
  MemoryFile in(kFileMode);
  MemoryFile err;
  const std::string console = folder / "console";
  const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(out, 0);
  Launch launch = launch_in(folder.path(), in.fd(), out, err.fd());
  launch.file_size_limit = 100000;
  const Ended ended = wait_for(start(launch));
  ::close(out);
  EXPECT_EQ(exit_status(ended), 2) << "status " << ended.status;
  EXPECT_TRUE(is_error_stop(err.contents(), 6, "stdout", "File too large"));
  const std::string result = read_file(folder / "r");
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station), "");
  EXPECT_GT(result_shape::record_count(result), 0u);
}

}  // namespace
}  // namespace reliability
