// The progress line of a long file run, on a clock the test turns: nothing
// in the first second, then a line at most every 250 ms, and the clock
// looked at only once in 4096 stations.
#include "dialog/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace dialog {
namespace {

using Clock = Progress::Clock;

Clock::time_point g_now{};
int g_looks = 0;

Clock::time_point test_now() {
  ++g_looks;
  return g_now;
}

void set_clock_ms(int ms) {
  g_now = Clock::time_point{} + std::chrono::milliseconds(ms);
}

// Standard error as a pipe: what the line wrote, taken back.
class Screen {
 public:
  Screen() {
    if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Screen() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int fd() const { return fds_[1]; }
  std::string take() {
    std::string bytes;
    char block[512];
    ssize_t n = 0;
    while ((n = ::read(fds_[0], block, sizeof block)) > 0) {
      bytes.append(block, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int fds_[2];
};

void convert(Progress& progress, std::uint32_t stations) {
  for (std::uint32_t i = 0; i < stations; ++i) progress.station_converted();
}

TEST(Progress, QuietForASecondThenAtMostFourTimesASecond) {
  struct Step {
    int at_ms;  // the clock when these stations are converted
    std::uint32_t stations;
    std::uint64_t offset;  // bytes of the 1000-byte data file read
    const char* shown;
    const char* what;
  };
  // clang-format off
  const Step steps[] = {
    {0,    1,    10,  "",  "the first station starts the clock"},
    {999,  4096, 200, "",  "nothing within the first second"},
    {1000, 4096, 250, "\r8193 stations, 25% of the data file, 8192 stations/s\033[K", "a second after the first station"},
    {1249, 4096, 300, "",  "no new line within 250 ms"},
    {1250, 4096, 333, "\r16385 stations, 33% of the data file, 13107 stations/s\033[K", "250 ms later"},
    {1600, 4095, 400, "",  "the clock is not looked at between looks"},
    {1600, 1,    1000, "\r20481 stations, 100% of the data file, 12800 stations/s\033[K", "the 4096th station looks"},
  };
  // clang-format on
  Screen screen;
  textio::StatusLine line(screen.fd());
  textio::InputBuffer data;
  data.attach_text(std::string(1000, 'x'));
  Progress progress(&test_now);
  progress.start(
      line, [&data] { return data.offset(); }, 1000);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    set_clock_ms(s.at_ms);
    data.skip(s.offset - data.offset());
    convert(progress, s.stations);
    EXPECT_EQ(screen.take(), s.shown);
  }
  line.erase();
  EXPECT_EQ(screen.take(), "\r\033[K");
}

TEST(Progress, WithoutTheDataFilesSizeNoShare) {
  Screen screen;
  textio::StatusLine line(screen.fd());
  textio::InputBuffer data;
  data.attach_text("PT1 1 2 3\n");
  Progress progress(&test_now);
  progress.start(
      line, [&data] { return data.offset(); }, 0);
  set_clock_ms(0);
  convert(progress, 1);
  set_clock_ms(2000);
  convert(progress, 4096);
  EXPECT_EQ(screen.take(), "\r4097 stations, 2048 stations/s\033[K");
}

TEST(Progress, TheClockIsReadOnceIn4096Stations) {
  Screen screen;
  textio::StatusLine line(screen.fd());
  textio::InputBuffer data;
  Progress progress(&test_now);
  g_looks = 0;
  convert(progress, 100000);
  EXPECT_EQ(g_looks, 0) << "a meter not started never reads the clock";
  EXPECT_EQ(screen.take(), "");
  progress.start(
      line, [&data] { return data.offset(); }, 0);
  convert(progress, 100000);
  // The first station starts the clock, then one look in 4096.
  EXPECT_EQ(g_looks, 1 + 99999 / 4096);
}

}  // namespace
}  // namespace dialog
