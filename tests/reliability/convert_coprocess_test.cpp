// `utmgeo3d convert --line-buffered` as a co-process: the parent writes one
// line, waits for its answer, and only then writes the next, holding the
// pipe to the filter open all along. Without the option the answers would
// wait in the output block until the input ends, and this test would time
// out waiting for the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"

namespace reliability {
namespace {

// Reads one line from `fd`, waiting at most `seconds` for each byte; what
// came before the wait ran out when it does.
std::string read_line(int fd, int seconds) {
  std::string line;
  char c = 0;
  while (line.empty() || line.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, seconds * 1000) != 1) return line + "<no answer>";
    if (::read(fd, &c, 1) != 1) return line + "<closed>";
    line += c;
  }
  return line;
}

TEST(ConvertCoprocess, AnswersEachLineBeforeTheNextIsWritten) {
  struct Exchange {
    const char* ask;
    const char* answer;
  };
  // The worked stations of the manual, and a line refused in its place.
  const Exchange exchanges[] = {
      {"PT1 2.5 45.25 100\n", "PT1 31n 460764.1033 5010844.4264 100.0000\n"},
      {"PT9 2.5\n", "# error: expected LONGITUDE LATITUDE\n"},
      {"PT2 -70.5 -33.5 12.5\n", "PT2 19s 360665.6680 6292273.9732 12.5000\n"},
  };
  TempFolder folder;
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(::pipe2(to_child, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(from_child, O_CLOEXEC), 0);
  MemoryFile err;
  Launch launch =
      launch_in(folder.path(), to_child[0], from_child[1], err.fd());
  launch.args = {"convert", "--from",  "degrees",        "--to",
                 "utm",     "--names", "--line-buffered"};
  const pid_t pid = start(launch);
  ::close(to_child[0]);
  ::close(from_child[1]);
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.ask);
    const std::string ask(e.ask);
    ASSERT_EQ(::write(to_child[1], ask.data(), ask.size()),
              static_cast<ssize_t>(ask.size()));
    EXPECT_EQ(read_line(from_child[0], 10), e.answer);
  }
  ::close(to_child[1]);
  Ended ended;
  ASSERT_TRUE(wait_at_most(pid, 30, ended));
  EXPECT_EQ(exit_status(ended), 1);  // one line was refused
  ::close(from_child[0]);
}

}  // namespace
}  // namespace reliability
