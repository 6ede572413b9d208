#include "textio/units/memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace textio {
namespace {

TEST(MemoryDeathTest, ExhaustionEndsTheRunWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator reports such requests "
                  "itself";
#else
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

}  // namespace
}  // namespace textio
