// A status line shown on standard error is erased before anything else is
// written there, and when the run ends, so that the terminal then shows
// exactly what it shows without one; when none is shown, standard error
// gets the same bytes as ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/device_node.h"
#include "textio/io.h"

namespace textio {
namespace {

constexpr std::string_view kShown = "\r12 stations, 5 stations/s\033[K";
constexpr std::string_view kErase = "\r\033[K";

// The bytes standard error received from `io` after `ending`, with or
// without a status line shown first.
std::string error_bytes(const std::function<void(Io&)>& ending, bool shown) {
  int err[2];
  if (::pipe2(err, O_NONBLOCK | O_CLOEXEC) != 0) return "pipe failed";
  const DeviceNode null(Device::null, O_RDWR);
  std::string bytes = null.fd() < 0 ? "no null device" : "";
  if (null.fd() >= 0) {
    Io io(null.fd(), null.fd(), err[1]);
    if (shown) io.status_line().show("12 stations, 5 stations/s");
    ending(io);
    char block[4096];
    ssize_t n = 0;
    while ((n = ::read(err[0], block, sizeof block)) > 0) {
      bytes.append(block, static_cast<std::size_t>(n));
    }
  }
  ::close(err[0]);
  ::close(err[1]);
  return bytes;
}

TEST(IoStatusLine, ErasedBeforeEveryLineOnStandardErrorAndAtTheEnd) {
  struct Case {
    std::function<void(Io&)> ending;
    std::string today;  // standard error without a status line
    const char* what;
  };
  const Where where = Where::current("control.cpp", 42);
  const Case cases[] = {
      {[](Io& io) { io.stop_plain(); }, "", "the run ends"},
      {[](Io& io) { io.stop(2); }, "", "the run ends with a status"},
      {[](Io& io) { io.report("Data file 'd', line 3: End of file"); },
       "Data file 'd', line 3: End of file\n", "the data file error line"},
      {[&](Io& io) { io.error_stop(where, io.keyboard, "End of file"); },
       "At line 42 of file control.cpp (unit = 5, file = 'stdin')\n"
       "Run-time error: End of file\n",
       "the two lines of the error stop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_bytes(c.ending, false), c.today);
    EXPECT_EQ(error_bytes(c.ending, true),
              std::string(kShown) + std::string(kErase) + c.today);
  }
}

TEST(IoStatusLine, ErasedOnceWhenTheErrorStopEndsTheRun) {
  const std::string bytes = error_bytes(
      [](Io& io) {
        io.error_stop(Where::current("io.cpp", 7), io.console, "No space");
        io.stop_plain();
      },
      true);
  EXPECT_EQ(bytes, std::string(kShown) + std::string(kErase) +
                       "At line 7 of file io.cpp (unit = 6, file = 'stdout')\n"
                       "Run-time error: No space\n");
}

}  // namespace
}  // namespace textio
