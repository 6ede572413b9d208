// A data file cut shorter while the program reads it, on the program as
// shipped and on the tests' copy, whose pieces of a few bytes keep both
// threads at work when the cut comes. Standard output is a pipe this test
// drains only after the cut: a few dozen stations fill it, so the program
// cannot have read past its first 64 KiB block of the data file (some 1985
// records of 33 bytes) when the file shrinks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"
#include "result_shape.h"

namespace reliability {
namespace {

constexpr std::size_t kRecords = 20000;
constexpr std::size_t kRecordSize = 33;
constexpr std::size_t kBlock = 65536;  // what one read of the file takes
// Empty lines before the records put the end of the first block 12 bytes
// into a record, after its name and one number: a record cut short. (Cut
// at its last digits it would read as a last line without a line end.)
constexpr std::size_t kEmptyLines = 19;

// Waits until the pipe holds at least `bytes` unread bytes or has been
// closed; poll's limit only guards against a program that never writes.
bool wait_for_bytes(int fd, int bytes) {
  for (;;) {
    int held = 0;
    if (::ioctl(fd, FIONREAD, &held) != 0) return false;
    if (held >= bytes) return true;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) < 0) return false;
    if ((p.revents & POLLHUP) != 0) return false;
  }
}

std::string drain(int fd) {
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) return text;
    text.append(block, static_cast<std::size_t>(n));
  }
}

void cut_during_run(const char* program) {
  TempFolder folder;
  const std::string data_path = folder / "d";
  write_file(data_path, std::string(kEmptyLines, '\n') + utm_records(kRecords));
  MemoryFile in("2\nd\nr\n31\nUTM\n1\n");
  MemoryFile err;
  int pipe_fds[2];
  ASSERT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);
  Launch launch = launch_in(folder.path(), in.fd(), pipe_fds[1], err.fd());
  launch.program = program;
  const pid_t pid = start(launch);
  ::close(pipe_fds[1]);

  // Stations are on the console: the first block has been read.
  ASSERT_TRUE(wait_for_bytes(pipe_fds[0], 16384));
  ASSERT_EQ(::truncate(data_path.c_str(), 1000), 0);
  const std::string console = drain(pipe_fds[0]);
  ::close(pipe_fds[0]);
  const Ended ended = wait_for(pid);

  // Every record of the block read converts; the one it cuts is the
  // error. The end of input is met on the line that record begins.
  const std::size_t whole = (kBlock - kEmptyLines) / kRecordSize;
  ASSERT_EQ(kEmptyLines + whole * kRecordSize + 12, kBlock);
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_EQ(err.contents(),
            data_file_error("d", kEmptyLines + whole + 1, "End of file"));
  EXPECT_TRUE(console.ends_with("\n Data file error\n"));
  const std::string result = read_file(folder / "r");
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::whole_stations),
            "");
  EXPECT_EQ(result_shape::record_count(result), 3 * whole);
}

TEST(ShrinkingDataFile, RecordCutByTheShrinkIsADataFileError) {
  struct Case {
    const char* program;  // empty: as shipped
    const char* what;
  };
  for (const Case& c : {Case{"", "as shipped"},
                        Case{UTMGEO3D_TEST_COPY, "pieces of a few bytes"}}) {
    SCOPED_TRACE(c.what);
    ::setenv("UTMGEO3D_THREADS", "2", 1);
    cut_during_run(c.program);
    ::unsetenv("UTMGEO3D_THREADS");
  }
}

}  // namespace
}  // namespace reliability
