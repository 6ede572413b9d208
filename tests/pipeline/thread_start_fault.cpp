// Run with UTMGEO3D_FAULT=thread:N:EAGAIN on the tests' copy of the
// program: the Nth thread start fails. The helpers before it start, none
// after it, and the calling thread does the work of those missing: every
// piece is written, in order, with the same result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "pipeline/numbers_job.h"
#include "pipeline/ordered_map.h"
#include "pipeline/program_plan.h"

namespace {

TEST(ThreadStart, FailingThreadLeavesItsWorkToTheCallingThread) {
  const char* plan = std::getenv("UTMGEO3D_FAULT");
  ASSERT_NE(plan, nullptr);
  const unsigned failing = static_cast<unsigned>(std::atoi(plan + 7));
  ASSERT_GE(failing, 1u);
  pipeline_test::NumbersJob job;
  job.count = 5000;
  pipeline::OrderedMap<pipeline_test::NumbersJob> map(
      job, pipeline::program_plan(4, 8));
  EXPECT_EQ(map.helpers(), failing - 1);
  EXPECT_EQ(map.run(), pipeline::Write::more);
  ASSERT_EQ(job.written.size(), 5000u);
  for (std::uint64_t i = 0; i < 5000; ++i) EXPECT_EQ(job.written[i], i * i);
  const std::set<std::thread::id> threads(job.threads.begin(),
                                          job.threads.end());
  EXPECT_LE(threads.size(), failing);
  if (failing == 1) {
    EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
  }
}

}  // namespace
