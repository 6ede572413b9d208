// The writes of threaded runs. Seen through standard output on a socket
// that keeps each write whole: both front ends hand a file or a pipe the
// output of a piece of their input at once, in writes longer than the
// blocks of the run on one thread, and every write still ends where a line
// ends, so that a signal between two writes leaves whole lines. Seen on a
// terminal: the lines come as one thread writes them.
#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reliability/child.h"
#include "support/packet_writes.h"

namespace reliability {
namespace {

struct Writes {
  int status = -1;
  std::vector<std::string> writes;
  bool cut = false;
};

// One run in `folder` with `threads` (the UTMGEO3D_THREADS setting).
Writes run_with(const TempFolder& folder, const char* threads,
                const std::vector<std::string>& args,
                std::string_view keyboard) {
  ::setenv("UTMGEO3D_THREADS", threads, 1);
  MemoryFile in(keyboard);
  MemoryFile err;
  PacketWrites out;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  launch.args = args;
  const Ended ended = wait_for(start(launch));
  ::unsetenv("UTMGEO3D_THREADS");
  Writes w{exit_status(ended), out.done(), out.cut()};
  EXPECT_EQ(err.contents(), "");
  return w;
}

std::string joined(const std::vector<std::string>& writes) {
  std::string text;
  for (const std::string& w : writes) text += w;
  return text;
}

std::size_t longest(const std::vector<std::string>& writes) {
  std::size_t most = 0;
  for (const std::string& w : writes) most = std::max(most, w.size());
  return most;
}

// Records with `blanks` after the values: with 32, a piece of the dialog's
// file run writes about a hundred kilobytes of report, which the socket
// takes in one write.
std::string padded_records(std::size_t count, std::size_t blanks) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    std::string record = utm_record(i);
    record.insert(record.size() - 1, blanks, ' ');
    text += record;
  }
  return text;
}

TEST(PieceWrites, EveryWriteOfAThreadedRunEndsALine) {
  struct Case {
    std::vector<std::string> args;
    const char* keyboard;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{}, "2\nd\nr\n31\nUTM\n1\n", "the dialog's file run"},
      {{"convert", "--from", "utm", "--zone", "31n", "--names", "-t",
        "degrees,xyz", "d"}, "", "the filter"},
  };
  // clang-format on
  TempFolder folder;
  write_file(folder / "d", padded_records(20000, 32));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Writes one = run_with(folder, "1", c.args, c.keyboard);
    const std::string result = read_file(folder / "r");
    const Writes two = run_with(folder, "2", c.args, c.keyboard);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(two.status, 0);
    ASSERT_FALSE(one.cut || two.cut);
    EXPECT_TRUE(joined(two.writes) == joined(one.writes))
        << "standard output differs";
    EXPECT_TRUE(read_file(folder / "r") == result) << "the result differs";
    for (const std::string& w : two.writes) {
      ASSERT_TRUE(!w.empty() && w.back() == '\n')
          << "a write of " << w.size() << " bytes";
    }
    EXPECT_GT(longest(two.writes), longest(one.writes));
  }
}

// What a terminal shows of a file run whose result file is that terminal
// too (/dev/stdout): each line as it is written.
std::string terminal_screen(const TempFolder& folder, const char* threads) {
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "";
  ::setenv("UTMGEO3D_THREADS", threads, 1);
  MemoryFile in("2\nd\n/dev/stdout\n31\nUTM\n1\n");
  MemoryFile err;
  const pid_t pid = start(launch_in(folder.path(), in.fd(), slave, err.fd()));
  ::unsetenv("UTMGEO3D_THREADS");
  ::close(slave);
  std::string screen = read_until_closed(master, 60);
  ::close(master);
  Ended ended;
  if (!wait_at_most(pid, 60, ended) || exit_status(ended) != 0) {
    screen += "\n(did not end well) " + err.contents();
  }
  return screen;
}

// Regression: the report's lines and the records went to a terminal that
// took both grouped by unit, each piece's records before its report.
TEST(PieceWrites, ATerminalTakingBothUnitsSeesTheLinesOfOneThread) {
  TempFolder folder;
  // Enough data for threads, little report for the terminal to carry.
  write_file(folder / "d", padded_records(6000, 160));
  const std::string one = terminal_screen(folder, "1");
  EXPECT_NE(one.find("P0005999;TRD;"), std::string::npos);
  EXPECT_TRUE(terminal_screen(folder, "2") == one) << "the screens differ";
}

}  // namespace
}  // namespace reliability
