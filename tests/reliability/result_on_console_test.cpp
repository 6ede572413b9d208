// The result file named /dev/stdout: refused when standard output is a
// regular file (the transcripts show that), taken when it is a pipe or a
// terminal, where the records simply come between the lines of the report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"

namespace reliability {
namespace {

constexpr int kHangGuardSeconds = 60;
constexpr const char* kAnswers = "2\nd\n/dev/stdout\n31\nUTM\n1\n";
// PT2's records, each whole on a line of its own.
constexpr const char* kRecords[] = {
    "\nPT2     ;DEC;   5.54312346; 45.12515387; 100.0000",
    "\nPT2     ;DMS; 5; 32;35.24445;45;  7;30.55394",
    "\nPT2     ;TRD;   4486736.2022;    435432.0410;   4497243.4786",
};

TEST(ResultOnStandardOutput, APipeOrATerminalTakesTheRecords) {
  struct Case {
    bool terminal;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {false, "standard output a pipe"},
      {true,  "standard output a terminal"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "d", "PT2 700000 5000000 100\n");
    int reader = -1;
    int writer = -1;
    if (c.terminal) {
      ASSERT_EQ(::openpty(&reader, &writer, nullptr, nullptr, nullptr), 0);
    } else {
      int ends[2];
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
      reader = ends[0];
      writer = ends[1];
    }
    MemoryFile in(kAnswers);
    MemoryFile err;
    const pid_t pid =
        start(launch_in(folder.path(), in.fd(), writer, err.fd()));
    ::close(writer);
    const std::string out = read_until_closed(reader, kHangGuardSeconds);
    ::close(reader);
    Ended ended;
    ASSERT_TRUE(wait_at_most(pid, kHangGuardSeconds, ended));
    EXPECT_EQ(exit_status(ended), 0) << err.contents();
    EXPECT_EQ(err.contents(), "");
    for (const char* record : kRecords) {
      // A terminal ends its lines with a carriage return and a line feed.
      const std::string line =
          std::string(record) + (c.terminal ? "\r\n" : "\n");
      EXPECT_NE(out.find(line), std::string::npos) << record << "\n" << out;
    }
  }
}

}  // namespace
}  // namespace reliability
