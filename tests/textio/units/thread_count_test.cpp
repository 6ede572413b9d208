/*
 * Checks that a thread count comes from the processors available, lowered by a text setting only
 * when that is a plain positive number, and that the processor count follows the calling thread's
 * affinity mask.
 */
#include "textio/units/thread_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace textio {
namespace {

// The expected value is the smaller of the two numbers when the setting is valid, so 4 processors
// with "3" give 3 and with "16" give 4; a malformed setting falls back to the processor count, not
// to 1.
TEST(ThreadCount, SettingCapsTheProcessorsAndIgnoresWhatIsNotACount) {
  struct Case {
    unsigned processors;
    const char* setting;
    unsigned expected;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {4, nullptr,       4, "not set: every processor"},
    {4, "1",           1, "1: the serial run"},
    {4, "3",           3, "a cap below the processors"},
    {4, "4",           4, "a cap equal to the processors"},
    {4, "16",          4, "a cap above the processors changes nothing"},
    {4, "",            4, "empty"},
    {4, "0",           4, "zero is no count"},
    {4, "-2",          4, "a sign"},
    {4, "+2",          4, "a plus sign"},
    {4, " 2",          4, "a leading blank"},
    {4, "2 ",          4, "a trailing blank"},
    {4, "2x",          4, "letters after the digits"},
    {4, "two",         4, "letters"},
    {4, "99999999999", 4, "too large for the count"},
    {1, "8",           1, "one processor"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(thread_count(c.processors, c.setting), c.expected);
  }
}

TEST(ThreadCount, ProcessorsAreThoseTheProcessMayRunOn) {
  EXPECT_GE(processors_available(), 1U);
  // A thread held to one processor sees one, whatever the machine has.
  unsigned seen = 0;
  // Affinity is set on a separate thread because the mask would otherwise stay narrowed for the
  // test's own thread and whatever it runs later.
  std::thread held([&seen] {
    cpu_set_t one;
    CPU_ZERO(&one);
    // The CPU this thread is already running on is one it is allowed to use, whereas a fixed
    // number such as 0 might be outside the process's mask.
    CPU_SET(static_cast<int>(::sched_getcpu()), &one);
    // Pid 0 means the calling thread; if the call fails, seen stays 0 and the final check fails.
    if (::sched_setaffinity(0, sizeof one, &one) == 0) {
      seen = processors_available();
    }
  });
  // Joining first makes the read of seen below free of a data race.
  held.join();
  EXPECT_EQ(seen, 1U);
}

}  // namespace
}  // namespace textio
