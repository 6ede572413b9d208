// Named pipes as data and result files: the program opens each only the
// way it uses it, so it sees the data end when the writer finishes, and
// learns that the reader of its records has gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"
#include "result_shape.h"
#include "support/device_node.h"

namespace reliability {
namespace {

// Far beyond the time of these runs; only a hang reaches it.
constexpr int kHangGuardSeconds = 60;

// A run whose console goes to a null device.
pid_t start_quietly(const TempFolder& folder, const MemoryFile& in) {
  const DeviceNode out(Device::null, O_WRONLY);
  Launch launch = launch_in(folder.path(), in.fd(), out.fd());
  return start(launch);
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Regression: the data pipe was opened for reading and writing, so the
// program held a writer itself and waited for ever after the last record.
TEST(NamedPipes, DataEndsWhenTheWriterFinishes) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "p").c_str(), 0600), 0);
  MemoryFile in("2\np\nr\n31\nUTM\n1\n");
  const pid_t pid = start_quietly(folder, in);
  // Meets the program's open of the pipe.
  const int to_program = ::open((folder / "p").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(to_program, 0);
  write_all(to_program, utm_records(3));
  ::close(to_program);
  Ended ended;
  ASSERT_TRUE(wait_at_most(pid, kHangGuardSeconds, ended))
      << "the program still waited for data";
  EXPECT_EQ(exit_status(ended), 0);
  const std::string result = read_file(folder / "r");
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::whole_stations),
            "");
  EXPECT_EQ(result_shape::record_count(result), 9u);
}

// Regression: the result pipe was opened for reading and writing, so the
// program was its own reader and, once the pipe was full, waited for ever.
TEST(NamedPipes, ResultReaderThatGoesAwayEndsTheRun) {
  TempFolder folder;
  write_file(folder / "d", utm_records(100000));
  ASSERT_EQ(::mkfifo((folder / "q").c_str(), 0600), 0);
  MemoryFile in("2\nd\nq\n31\nUTM\n1\n");
  const pid_t pid = start_quietly(folder, in);
  const int from_program = ::open((folder / "q").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(from_program, 0);
  char first[4096];
  EXPECT_GT(::read(from_program, first, sizeof first), 0);
  ::close(from_program);
  Ended ended;
  ASSERT_TRUE(wait_at_most(pid, kHangGuardSeconds, ended))
      << "the program still wrote to a pipe nobody reads";
  // As with standard output on a closed pipe: the default action.
  EXPECT_EQ(end_signal(ended), SIGPIPE) << "status " << ended.status;
}

TEST(NamedPipes, ResultReaderGetsWholeStations) {
  TempFolder folder;
  write_file(folder / "d", utm_records(1000));
  ASSERT_EQ(::mkfifo((folder / "q").c_str(), 0600), 0);
  MemoryFile in("2\nd\nq\n31\nUTM\n1\n");
  const pid_t pid = start_quietly(folder, in);
  const int from_program = ::open((folder / "q").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(from_program, 0);
  std::string result;
  char block[65536];
  for (ssize_t n; (n = ::read(from_program, block, sizeof block)) > 0;) {
    result.append(block, static_cast<std::size_t>(n));
  }
  ::close(from_program);
  Ended ended;
  ASSERT_TRUE(wait_at_most(pid, kHangGuardSeconds, ended));
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::whole_stations),
            "");
  EXPECT_EQ(result_shape::record_count(result), 3000u);
}

}  // namespace
}  // namespace reliability
