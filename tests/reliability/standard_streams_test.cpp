// Standard streams that are closed, empty or hung up: the run ends with the
// error stop or by the hang-up, and a file the dialog opened never takes
// the place of a closed standard stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"

namespace reliability {
namespace {

constexpr std::string_view kBanner = " Transformation UTM - Geographic - 3D \n";
constexpr std::string_view kModePrompt =
    " Saisie clavier (1) ou fichier (2) : \n";

TEST(StandardInput, ClosedOrEmptyEndsAtTheModePrompt) {
  struct Case {
    bool closed;
    const char* message;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {true,  "Bad file descriptor", "descriptor 0 closed before the program starts: the system's reason, no end"},
      {false, "End of file",         "an empty file"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    MemoryFile empty;
    MemoryFile out;
    MemoryFile err;
    Launch launch = launch_in(folder.path(), c.closed ? -1 : empty.fd(),
                              out.fd(), err.fd());
    const Ended ended = wait_for(start(launch));
    EXPECT_EQ(exit_status(ended), 2);
    EXPECT_EQ(out.contents(), std::string(kBanner) + std::string(kModePrompt));
    EXPECT_TRUE(is_error_stop(err.contents(), 5, "stdin", c.message))
        << err.contents();
  }
}

TEST(StandardOutput, ClosedStopsTheRunAtTheBanner) {
  TempFolder folder;
  MemoryFile in("1\n31\nUTM\n1\nP 700000 5000000 100\n0\n");
  MemoryFile err;
  Launch launch = launch_in(folder.path(), in.fd(), -1, err.fd());
  const Ended ended = wait_for(start(launch));
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_TRUE(
      is_error_stop(err.contents(), 6, "stdout", "Bad file descriptor"));
}

// Regression: with descriptor 2 closed the data file was opened as 2, and
// the error stop wrote its two lines over the start of the data file.
TEST(StandardError, ClosedLeavesTheDataFileAlone) {
  TempFolder folder;
  const std::string data = utm_records(3);
  write_file(folder / "d", data);
  // The keyboard ends at the zone prompt: the run ends in the error stop.
  MemoryFile in("2\nd\nr\n");
  MemoryFile out;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd());
  const Ended ended = wait_for(start(launch));
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_EQ(read_file(folder / "d"), data);
  EXPECT_EQ(read_file(folder / "r"), "");
}

// The same with a record that cannot be read: the line on standard error
// must not land in the result file either.
TEST(StandardError, ClosedLeavesTheResultFileWhole) {
  TempFolder folder;
  write_file(folder / "d", utm_records(2) + "BAD x y z\n");
  MemoryFile in("2\nd\nr\n31\nUTM\n1\n");
  MemoryFile out;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd());
  const Ended ended = wait_for(start(launch));
  EXPECT_EQ(exit_status(ended), 2);
  const std::string result = read_file(folder / "r");
  EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 6) << result;
  EXPECT_EQ(result.find("Data file"), std::string::npos) << result;
  EXPECT_EQ(result.find("Run-time error"), std::string::npos) << result;
}

// Whatever `fd` delivers until `wanted` shows or it has nothing more.
bool read_until(int fd, std::string& seen, std::string_view wanted) {
  while (seen.find(wanted) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(Terminal, HangUpWhileWaitingEndsTheRun) {
  TempFolder folder;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
    ::execl(UTMGEO3D_PROGRAM, UTMGEO3D_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string screen;
  EXPECT_TRUE(read_until(master, screen, kModePrompt.substr(0, 30))) << screen;
  ::close(master);  // the terminal goes away while the program waits
  const Ended ended = wait_for(pid);
  // The hang-up signal's default action ends the program: it is left
  // neither waiting on a terminal that is gone nor writing to it.
  EXPECT_EQ(end_signal(ended), SIGHUP) << "status " << ended.status;
}

}  // namespace
}  // namespace reliability
