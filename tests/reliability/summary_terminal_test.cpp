// The summary a file run ends with when standard error is a terminal: the
// stations converted, and the slips of the data file that its reading
// rules let through, each counted with the line of its first. With
// standard error in a file the run writes nothing there (the transcripts
// show the rest of it unchanged).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"

namespace reliability {
namespace {

constexpr int kHangGuardSeconds = 60;

// GEO records in degrees, minutes and seconds, all of station PT1 but the
// height of the sixth: a record over two lines (1), a slash (3), an empty
// field (4), a name over 8 characters (5), a height of 12 km (6).
constexpr const char* kSlips =
    "PT1 2 30 0\n"
    "45 15 0 100\n"
    "PT1B 2 30 0 45 15 0 /\n"
    "PT1C,2,30,,45,15,0,100\n"
    "PT1LONGNAME 2 30 0 45 15 0 100\n"
    "PT1HIGH 2 30 0 45 15 0 12000\n"
    "PT1D 2 30 0 45 15 0 100\n";
constexpr const char* kGeoDms = "2\npts.txt\nout.txt\n31\nGEO\n3\n";

struct Screen {
  int status = -1;
  std::string err;  // what the terminal on standard error showed
};

Screen run_with_terminal(const char* data, const char* answers) {
  TempFolder folder;
  write_file(folder / "pts.txt", data);
  Screen screen;
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    return screen;
  }
  MemoryFile in(answers);
  MemoryFile out;
  const pid_t pid = start(launch_in(folder.path(), in.fd(), out.fd(), slave));
  ::close(slave);
  screen.err = read_until_closed(master, kHangGuardSeconds);
  ::close(master);
  Ended ended;
  if (wait_at_most(pid, kHangGuardSeconds, ended)) {
    screen.status = exit_status(ended);
  }
  return screen;
}

TEST(SummaryOnATerminal, StationsFilesAndEverySlipWithItsFirstLine) {
  struct Case {
    const char* data;
    const char* answers;
    int status;
    const char* screen;  // with the terminal's CR LF line ends
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {kSlips, kGeoDms, 0,
     "6 stations converted from 'pts.txt' into 'out.txt'\r\n"
     "Check in 'pts.txt' (see man utmgeo3d, Data file):\r\n"
     "  1 record ran over more than one line, at line 1\r\n"
     "  2 records kept a value of the station before, first at line 3\r\n"
     "  1 station name was cut to 8 characters, at line 5\r\n"
     "  1 station has a field of asterisks in the result file, at line 6\r\n",
     "every kind of slip"},
    // 622 km above the equator: the height fills the DEC and UTM records
    // with asterisks.
    {"STATION1234 6378137 0 0\nSTATION5678 7000000 0 0\nP3 7000000 0 0\n",
     "2\npts.txt\nout.txt\n31\nTRD\n", 0,
     "3 stations converted from 'pts.txt' into 'out.txt'\r\n"
     "Check in 'pts.txt' (see man utmgeo3d, Data file):\r\n"
     "  2 station names were cut to 8 characters, first at line 1\r\n"
     "  2 stations have a field of asterisks in the result file, first at line 2\r\n",
     "a station with asterisks in two of its records counts once"},
    {"PT2 700000 5000000 100\n", "2\npts.txt\nout.txt\n31\nUTM\n1\n", 0,
     "1 station converted from 'pts.txt' into 'out.txt'\r\n",
     "a clean data file"},
    {"PT2 700000 5000000 100\nPT3 700000 x 100\n",
     "2\npts.txt\nout.txt\n31\nUTM\n1\n", 2,
     "Data file 'pts.txt', line 2: Bad real number in item 3 of list input\r\n"
     "1 station converted from 'pts.txt' into 'out.txt'\r\n",
     "after a data file error"},
    {"", "1\n31\nUTM\n1\nPT2\n700000 5000000 100\n0\n", 0, "",
     "keyboard mode has no summary"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Screen screen = run_with_terminal(c.data, c.answers);
    EXPECT_EQ(screen.status, c.status);
    EXPECT_EQ(screen.err, c.screen);
  }
}

}  // namespace
}  // namespace reliability
