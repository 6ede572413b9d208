// Interrupts, terminations and a reader that goes away, in the middle of a
// file-mode run. The program keeps the default actions of SIGINT, SIGTERM
// and SIGPIPE: it ends at once, killed by the signal, as a filter does.
// What it leaves is whole records: the result file is only ever handed
// whole blocks of whole records, and records still in the block are lost
// with the process. With SIGPIPE ignored by whoever started it, the closed
// pipe is refused output like any other: the error stop, status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"
#include "result_shape.h"
#include "support/device_node.h"

namespace reliability {
namespace {

// Far more stations than the console bytes read below: the run cannot
// end by itself before the signal, since the pipe holds only 64 KiB.
constexpr std::size_t kRecords = 100000;

// A file-mode run with standard output on a pipe that this side reads.
class PipedRun {
 public:
  explicit PipedRun(bool ignore_sigpipe = false) {
    write_file(folder_ / "d", utm_records(kRecords));
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    Launch launch = launch_in(folder_.path(), in_.fd(), fds[1], err_.fd());
    launch.ignore_sigpipe = ignore_sigpipe;
    pid_ = start(launch);
    ::close(fds[1]);
    from_program_ = fds[0];
  }
  ~PipedRun() {
    if (from_program_ >= 0) ::close(from_program_);
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      wait_for(pid_);
    }
  }

  bool started() const { return pid_ > 0 && from_program_ >= 0; }
  // Reads `bytes` of the console; false if it ended sooner.
  bool read_console(std::size_t bytes) {
    char block[65536];
    while (bytes > 0) {
      const ssize_t n =
          ::read(from_program_, block, std::min(bytes, sizeof block));
      if (n <= 0) return false;
      bytes -= static_cast<std::size_t>(n);
    }
    return true;
  }
  void stop_reading() {
    ::close(from_program_);
    from_program_ = -1;
  }
  Ended signal_and_wait(int signal) {
    ::kill(pid_, signal);
    return wait();
  }
  Ended wait() {
    if (from_program_ >= 0) {
      while (read_console(65536)) {
      }
    }
    ended_ = true;
    return wait_for(pid_);
  }
  std::string result() const { return read_file(folder_ / "r"); }
  std::string err() const { return err_.contents(); }

 private:
  TempFolder folder_;
  MemoryFile in_{"2\nd\nr\n31\nUTM\n1\n"};
  MemoryFile err_;
  pid_t pid_ = -1;
  int from_program_ = -1;
  bool ended_ = false;
};

// At least one block of records has reached the result file by then.
constexpr std::size_t kConsoleBytes[] = {100000, 333333, 1000000, 2718281};

TEST(Signals, InterruptLeavesOnlyWholeRecords) {
  for (const std::size_t bytes : kConsoleBytes) {
    SCOPED_TRACE("interrupted after " + std::to_string(bytes) +
                 " console bytes");
    PipedRun run;
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.read_console(bytes));
    const Ended ended = run.signal_and_wait(SIGINT);
    EXPECT_EQ(end_signal(ended), SIGINT) << "status " << ended.status;
    const std::string result = run.result();
    EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station),
              "");
    EXPECT_GT(result_shape::record_count(result), 0u);
    EXPECT_EQ(run.err(), "");
  }
}

// Regression: a signal that arrived while the result file took a block cut
// the write at a page boundary, in the middle of a record (some 4 runs in
// 100 of these). The console goes to a null device here, so the program is
// busy converting and writing, never waiting, when the signal comes. The
// "slow" label runs many more.
TEST(Signals, SignalsAtAnyMomentLeaveOnlyWholeRecords) {
  const int runs = std::getenv("UTMGEO3D_SLOW") != nullptr ? 300 : 20;
  TempFolder folder;
  write_file(folder / "d", utm_records(2 * kRecords));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<useconds_t> pause(5000, 150000);
  for (int i = 0; i < runs; ++i) {
    const int signal = i % 2 == 0 ? SIGINT : SIGTERM;
    SCOPED_TRACE("run " + std::to_string(i));
    ::unlink((folder / "r").c_str());
    MemoryFile in("2\nd\nr\n31\nUTM\n1\n");
    const DeviceNode out(Device::null, O_WRONLY);
    ASSERT_GE(out.fd(), 0);
    Launch launch = launch_in(folder.path(), in.fd(), out.fd());
    const pid_t pid = start(launch);
    ::usleep(pause(random));
    ::kill(pid, signal);
    const Ended ended = wait_for(pid);
    // However the moment fell, the run ended by the signal or, had it
    // been quicker, by itself.
    EXPECT_TRUE(end_signal(ended) == signal || exit_status(ended) == 0)
        << "status " << ended.status;
    EXPECT_EQ(result_shape::flaw(read_file(folder / "r"),
                                 result_shape::Ending::cut_station),
              "");
  }
}

TEST(Signals, TerminationLeavesOnlyWholeRecords) {
  PipedRun run;
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.read_console(kConsoleBytes[1]));
  const Ended ended = run.signal_and_wait(SIGTERM);
  EXPECT_EQ(end_signal(ended), SIGTERM) << "status " << ended.status;
  const std::string result = run.result();
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station), "");
  EXPECT_GT(result_shape::record_count(result), 0u);
}

TEST(Signals, ClosedPipeEndsTheRunLikeAFilter) {
  PipedRun run;
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.read_console(kConsoleBytes[1]));
  run.stop_reading();
  const Ended ended = run.wait();
  EXPECT_EQ(end_signal(ended), SIGPIPE) << "status " << ended.status;
  EXPECT_EQ(run.err(), "");
  const std::string result = run.result();
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station), "");
  EXPECT_GT(result_shape::record_count(result), 0u);
}

TEST(Signals, ClosedPipeWithSigpipeIgnoredIsRefusedOutput) {
  PipedRun run(true);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.read_console(kConsoleBytes[1]));
  run.stop_reading();
  const Ended ended = run.wait();
  EXPECT_EQ(exit_status(ended), 2) << "status " << ended.status;
  EXPECT_TRUE(is_error_stop(run.err(), 6, "stdout", "Broken pipe"));
  // The error stop writes out the block: the records end with a station.
  const std::string result = run.result();
  EXPECT_EQ(result_shape::flaw(result, result_shape::Ending::cut_station), "");
  EXPECT_GT(result_shape::record_count(result), 0u);
}

}  // namespace
}  // namespace reliability
