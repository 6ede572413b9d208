#include "pipeline/program_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <thread>
#include <vector>

#include "pipeline/ordered_map.h"
#include "textio/units/memory.h"

namespace {

// Pieces that run a helper out of memory. The calling thread converts
// slowly, so that a helper surely takes a piece; the run then needs that
// piece, which never comes.
struct HungryJob {
  struct Piece {};
  struct Worker {};

  std::thread::id caller = std::this_thread::get_id();
  int left = 1000;

  pipeline::Read read(Piece& /*piece*/) {
    return left-- > 0 ? pipeline::Read::piece : pipeline::Read::none;
  }
  void convert(Worker& /*worker*/, Piece& /*piece*/) const {
    if (std::this_thread::get_id() == caller) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return;
    }
    std::vector<char> huge;
    huge.reserve(std::numeric_limits<std::ptrdiff_t>::max() / 2);
  }
  pipeline::Write write(Piece& /*piece*/) { return pipeline::Write::more; }
  void give_back(Piece& /*piece*/) {}
};

// Guards the program's plan handing the map's waker to the memory handler:
// without it the helper stops for good, unseen, and the calling thread
// waits for its piece for ever.
TEST(ProgramPlanDeathTest, MemoryOutOnAHelperEndsTheRunOnTheCallingThread) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator reports such requests itself";
#else
  EXPECT_EXIT(
      {
        ::alarm(30);  // a run that waits for ever fails, not hangs
        textio::handle_memory_exhaustion();
        HungryJob job;
        (void)pipeline::run(job, pipeline::program_plan(2, 4));
      },
      ::testing::ExitedWithCode(1),
      "^Operating system error: Cannot allocate memory\nMemory allocation "
      "failed\n$");
#endif
}

}  // namespace
