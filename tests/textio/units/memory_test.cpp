/*
 * Runs out of memory on purpose in a child process and checks its exit status and its exact
 * standard error, with and without a progress line showing. The handler is installed inside the
 * child, so the test process keeps its own.
 */
#include "textio/units/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "textio/units/status_line.h"

namespace textio {
namespace {

TEST(MemoryDeathTest, ExhaustionEndsTheRunWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator reports such requests "
                  "itself";
#else
  // Half the largest ptrdiff_t stays within what a vector of char may ask for, so reserve goes to
  // the allocator and fails there rather than throwing length_error.
  EXPECT_EXIT(
      {
        handle_memory_exhaustion();
        std::vector<char> huge;
        huge.reserve(std::numeric_limits<std::ptrdiff_t>::max() / 2);
      },
      ::testing::ExitedWithCode(1),
      "^Operating system error: Cannot allocate memory\nMemory allocation "
      "failed\n$");
#endif
}

// A progress line on standard error is erased before the two lines, which
// then stand as they always have.
TEST(MemoryDeathTest, ExhaustionErasesAStatusLineFirst) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator reports such requests "
                  "itself";
#else
  EXPECT_EXIT(
      {
        handle_memory_exhaustion();
        StatusLine line(STDERR_FILENO);
        line.show("12 stations");
        std::vector<char> huge;
        huge.reserve(std::numeric_limits<std::ptrdiff_t>::max() / 2);
      },
      ::testing::ExitedWithCode(1),
      "^\r12 stations\x1b\\[K\r\x1b\\[KOperating system error: Cannot "
      "allocate memory\nMemory allocation failed\n$");
#endif
}

}  // namespace
}  // namespace textio
