// Long data files through the program as shipped, on one thread and on
// several: the console, the result file, standard error and the exit status
// are the same, with chunks of the program's own size, records that keep
// values across their edges (null values, slashes, records over two
// lines), and a bad record far into the file. The filter likewise, with
// lines it cannot convert, comments and --strict.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reliability/child.h"

namespace reliability {
namespace {

struct Outputs {
  int status;
  std::string out;
  std::string err;
  std::string result;
};

// One run in `folder` with `threads` (the UTMGEO3D_THREADS setting) and
// `args`, standard input from `keyboard`.
Outputs run_with(const TempFolder& folder, const char* threads,
                 const std::vector<std::string>& args,
                 std::string_view keyboard) {
  ::setenv("UTMGEO3D_THREADS", threads, 1);
  MemoryFile in(keyboard);
  MemoryFile out;
  MemoryFile err;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  launch.args = args;
  const Ended ended = wait_for(start(launch));
  ::unsetenv("UTMGEO3D_THREADS");
  return {exit_status(ended), out.contents(), err.contents(),
          read_file(folder / "r")};
}

void expect_same(const Outputs& one, const Outputs& all) {
  EXPECT_EQ(all.status, one.status);
  EXPECT_TRUE(all.out == one.out) << "standard output differs";
  EXPECT_EQ(all.err, one.err);
  EXPECT_TRUE(all.result == one.result) << "the result file differs";
}

// 40000 UTM records, about 1.3 MB: every 7th keeps its easting (a null
// value), so that some chunk begins with such a record; every 1499th keeps
// its altitude (a slash), every 2003rd runs over two lines, every 3001st
// has a name cut to 8 characters, every 4001st an altitude too wide for
// its field; with `bad_at`, that record is bad.
std::string data_file(std::size_t bad_at) {
  std::string text;
  for (std::size_t i = 0; i < 40000; ++i) {
    std::string record = utm_record(i);
    if (i % 7 == 0) record.replace(record.find(' '), 1, ",,");
    if (i % 1499 == 0) record.replace(record.rfind(' '), 4, " /");
    if (i % 2003 == 0) record[record.find(' ')] = '\n';
    if (i % 3001 == 0) record.insert(0, "LONG");
    if (i % 4001 == 0) record.replace(record.rfind(' '), 4, " 123456");
    if (i == bad_at) record[record.find(' ') + 2] = 'x';
    text += record;
  }
  return text;
}

TEST(Threads, DialogFileRunIsTheSameOnEveryThreadCount) {
  for (const std::size_t bad_at : {std::size_t{40000}, std::size_t{31234}}) {
    SCOPED_TRACE(bad_at < 40000 ? "a bad record" : "every record good");
    TempFolder folder;
    write_file(folder / "d", data_file(bad_at));
    const std::string answers = "2\nd\nr\n31\nUTM\n1\n";
    const Outputs one = run_with(folder, "1", {}, answers);
    EXPECT_EQ(one.status, bad_at < 40000 ? 2 : 0);
    expect_same(one, run_with(folder, "2", {}, answers));
    expect_same(one, run_with(folder, "7", {}, answers));
  }
}

// What a run with standard error on a terminal leaves there once any
// progress line is erased: the summary of the run.
std::string summary_on_terminal(const TempFolder& folder, const char* threads) {
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "";
  ::setenv("UTMGEO3D_THREADS", threads, 1);
  MemoryFile in("2\nd\nr\n31\nUTM\n1\n");
  MemoryFile out;
  const pid_t pid = start(launch_in(folder.path(), in.fd(), out.fd(), slave));
  ::unsetenv("UTMGEO3D_THREADS");
  ::close(slave);
  std::string screen;
  char block[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 60000) <= 0) break;
    const ssize_t n = ::read(master, block, sizeof block);
    if (n <= 0) break;  // the child has ended: the terminal hangs up
    screen.append(block, static_cast<std::size_t>(n));
  }
  wait_for(pid);
  ::close(master);
  const std::size_t erased = screen.rfind("\r\x1b[K");
  return erased == std::string::npos ? screen : screen.substr(erased + 4);
}

TEST(Threads, SummaryOfTheRunIsTheSameOnEveryThreadCount) {
  TempFolder folder;
  write_file(folder / "d", data_file(40000));
  const std::string one = summary_on_terminal(folder, "1");
  // Every kind of notice, each with the line where it was first met.
  for (const char* notice :
       {"stations converted from 'd' into 'r'", "ran over more than one line",
        "kept a value of the station before", "cut to 8 characters",
        "have a field of asterisks"}) {
    EXPECT_NE(one.find(notice), std::string::npos) << notice << "\n" << one;
  }
  EXPECT_EQ(summary_on_terminal(folder, "2"), one);
}

TEST(Threads, FilterIsTheSameOnEveryThreadCount) {
  TempFolder folder;
  std::string lines;
  for (std::size_t i = 0; i < 30000; ++i) {
    if (i % 1000 == 0) lines += "# a comment\n";
    if (i % 1777 == 0) lines += "P 7x0000 5000000\n";
    lines += utm_record(i);
  }
  write_file(folder / "lines.txt", lines);
  write_file(folder / "r", "");
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "--strict" : "every line");
    std::vector<std::string> args = {"convert", "--from",  "utm",      "--zone",
                                     "31n",     "--names", "lines.txt"};
    if (strict) args.insert(args.begin() + 1, "--strict");
    const Outputs one = run_with(folder, "1", args, "");
    EXPECT_EQ(one.status, 1);
    args.insert(args.begin() + 1, {"-j", "3"});
    expect_same(one, run_with(folder, "1", args, ""));
    args.erase(args.begin() + 1, args.begin() + 3);
    expect_same(one, run_with(folder, "2", args, ""));
  }
}

}  // namespace
}  // namespace reliability
