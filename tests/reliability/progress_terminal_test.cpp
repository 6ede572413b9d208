// The progress line of a long file run, seen on a terminal that shows
// standard error while the console report goes to a file. The data file is
// a named pipe fed 4096 stations every 200 ms, so that the run takes more
// than a second whatever the machine's speed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "reliability/child.h"
#include "reliability/error_stop.h"

namespace reliability {
namespace {

constexpr std::size_t kBatch = 4096;
constexpr int kBatches = 10;
constexpr const char* kAnswers = "2\nd\nr\n31\nUTM\n1\n";

// Appends whatever the terminal shows within `ms` to `screen`.
void watch(int master, std::string& screen, int ms) {
  pollfd p{master, POLLIN, 0};
  while (::poll(&p, 1, ms) > 0) {
    char block[4096];
    const ssize_t n = ::read(master, block, sizeof block);
    if (n <= 0) return;
    screen.append(block, static_cast<std::size_t>(n));
    ms = 0;
  }
}

bool feed(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

struct FedRun {
  int status = -1;
  std::string screen;  // what the terminal showed
  std::string out;     // the console report
  std::string result;
};

// Runs file mode on the named pipe "d", fed by batches of records (every
// 200 ms on a terminal) and then `last`; standard error on a terminal when
// `terminal`, else in a file.
FedRun run_fed(bool terminal, const std::string& last) {
  TempFolder folder;
  FedRun run;
  if (::mkfifo((folder / "d").c_str(), 0600) != 0) return run;
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
  MemoryFile in(kAnswers);
  MemoryFile out;
  MemoryFile err;
  Launch launch;
  launch.folder = folder.path();
  launch.in = in.fd();
  launch.out = out.fd();
  launch.err = terminal ? slave : err.fd();
  const pid_t pid = start(launch);
  ::close(slave);
  const int data = ::open((folder / "d").c_str(), O_WRONLY | O_CLOEXEC);
  for (int i = 0; i < kBatches && data >= 0; ++i) {
    std::string batch;
    for (std::size_t j = 0; j < kBatch; ++j)
      batch += utm_record(i * kBatch + j);
    if (!feed(data, batch)) break;
    watch(master, run.screen, terminal ? 200 : 0);
  }
  feed(data, last);
  if (data >= 0) ::close(data);
  Ended ended;
  const bool in_time = wait_at_most(pid, 60, ended);
  watch(master, run.screen, 100);
  ::close(master);
  run.status = in_time ? exit_status(ended) : -1;
  run.out = out.contents();
  run.result = read_file(folder / "r");
  if (!terminal) run.screen = err.contents();
  return run;
}

// The screen: progress lines, each a carriage return, the line and an
// erase to its end; then the erase of the line, a carriage return and an
// erase to the end of the line; then `after`.
void expect_progress_then(const std::string& screen, const std::string& after) {
  const std::regex progress("[0-9]+ stations, [0-9]+ stations/s\x1b\\[K");
  const std::size_t erase = screen.rfind("\r\x1b[K");
  ASSERT_NE(erase, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(erase + 4), after);
  const std::string lines = screen.substr(0, erase);
  ASSERT_FALSE(lines.empty()) << "no progress line was shown";
  std::uint64_t last_count = 0;
  for (std::size_t at = 0; at < lines.size();) {
    ASSERT_EQ(lines[at], '\r') << "at byte " << at << " of\n" << lines;
    const std::size_t next = std::min(lines.find('\r', at + 1), lines.size());
    const std::string line = lines.substr(at + 1, next - at - 1);
    at = next;
    SCOPED_TRACE(line);
    ASSERT_TRUE(std::regex_match(line, progress));
    const std::uint64_t count = std::stoull(line);
    EXPECT_GT(count, last_count);
    EXPECT_LE(count, kBatch * kBatches);
    last_count = count;
  }
}

TEST(ProgressOnATerminal, ShownOnceTheRunTakesASecondThenErased) {
  struct Case {
    std::string last;  // fed after the batches
    int status;
    std::string after;  // on standard error after the erase, file or not
    const char* what;
  };
  const std::size_t bad_line = kBatch * kBatches + 1;
  // clang-format off
  const Case cases[] = {
    {"", 0, "", "the data file ends"},
    {"PT 1 abc 3\n", 2,
     data_file_error("d", bad_line, "Bad real number in item 3 of list input"),
     "a bad record: the data file error line, then the summary"},
  };
  // clang-format on
  // Only a terminal gets the summary; the records are all clean.
  const std::string summary = std::to_string(kBatch * kBatches) +
                              " stations converted from 'd' into 'r'\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FedRun shown = run_fed(true, c.last);
    EXPECT_EQ(shown.status, c.status);
    // The terminal turns each line feed into CR LF.
    std::string after;
    for (const char ch : c.after + summary) {
      if (ch == '\n') after += '\r';
      after += ch;
    }
    expect_progress_then(shown.screen, after);
    // Standard error in a file gets nothing but what it always got, and
    // the report and the result file are the same either way.
    const FedRun plain = run_fed(false, c.last);
    EXPECT_EQ(plain.status, c.status);
    EXPECT_EQ(plain.screen, c.after);
    EXPECT_EQ(shown.out, plain.out);
    EXPECT_EQ(shown.result, plain.result);
    EXPECT_EQ(plain.result.size(), 156 * kBatch * kBatches);
  }
}

}  // namespace
}  // namespace reliability
