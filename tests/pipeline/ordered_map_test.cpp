/*
 * Runs NumbersJob through the ordered map with many mixes of threads and pieces, and checks the
 * order of the results, how many pieces were live at once and what comes back after a stop. The
 * job keeps the evidence itself: read, write and give_back fill its plain fields, convert its
 * atomic ones, and the tests look at them after run has returned. The job's counters are not
 * reset, so each run gets a new job.
 */
#include "pipeline/ordered_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "pipeline/numbers_job.h"

namespace {

using pipeline_test::NumbersJob;

// Squares of 0 to count-1, in order.
std::vector<std::uint64_t> squares(std::uint64_t count) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t i = 0; i < count; ++i) out.push_back(i * i);
  return out;
}

TEST(OrderedMap, WritesEveryPieceInInputOrderOnEveryThreadCount) {
  // Thread counts above the processors of any machine this runs on: the
  // plan, not the machine, decides how many helpers start.
  for (const unsigned threads : {1u, 2u, 3u, 7u, 16u}) {
    for (const std::size_t pieces :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}}) {
      for (const bool last_with_piece : {false, true}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, " +
                     std::to_string(pieces) + " pieces" +
                     (last_with_piece ? ", last with piece" : ""));
        NumbersJob job;
        job.count = 3000;
        job.last_with_piece = last_with_piece;
        pipeline::OrderedMap<NumbersJob> map(job, {threads, pieces});
        // The calling thread converts too, hence one less, and a helper beyond the pieces would
        // have nothing to hold: 16 threads with 5 pieces give 4 helpers, any count with 1 piece
        // gives none.
        EXPECT_EQ(map.helpers(), std::min<std::size_t>(threads, pieces) - 1);
        EXPECT_EQ(map.run(), pipeline::Write::more);
        EXPECT_EQ(job.written, squares(3000));
        EXPECT_TRUE(job.given_back.empty());
        // The budget holds whatever the thread count.
        EXPECT_LE(job.most_live, pieces);
        EXPECT_LE(job.most_converting.load(), static_cast<int>(pieces));
      }
    }
  }
}

TEST(OrderedMap, HelpersConvertBesideTheCallingThread) {
  NumbersJob job;
  job.count = 20000;
  job.wait_for_a_helper = true;
  EXPECT_EQ(pipeline::run(job, {4, 8}), pipeline::Write::more);
  // The job notes one thread id for each written piece; the set leaves the distinct ones, so more
  // than one means a helper's work was written.
  const std::set<std::thread::id> threads(job.threads.begin(),
                                          job.threads.end());
  EXPECT_GT(threads.size(), 1u);
  EXPECT_EQ(job.written, squares(20000));
}

TEST(OrderedMap, EmptyInputWritesNothing) {
  for (const bool last_with_piece : {false, true}) {
    // count stays 0, so the first read returns Read::none in both modes, before last_with_piece is
    // looked at.
    NumbersJob job;
    job.last_with_piece = last_with_piece;
    EXPECT_EQ(pipeline::run(job, {3, 4}), pipeline::Write::more);
    EXPECT_TRUE(job.written.empty());
  }
}

TEST(OrderedMap, StopGivesBackTheStoppedPieceAndThoseReadAfterIt) {
  struct Case {
    unsigned threads;
    std::size_t pieces;
    std::uint64_t stop_at;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, 0,   "the first piece, nothing read ahead"},
      {1, 4, 0,   "the first piece, three read ahead"},
      {3, 4, 57,  "a piece in the middle, on threads"},
      {3, 4, 99,  "the last piece"},
      {8, 64, 10, "a window wider than the input left"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumbersJob job;
    job.count = 100;
    job.stop_at = c.stop_at;
    EXPECT_EQ(pipeline::run(job, {c.threads, c.pieces}), pipeline::Write::stop);
    // The stopping write returns before it records its square: with stop_at 57 the squares of 0 to
    // 56 are there.
    EXPECT_EQ(job.written, squares(c.stop_at));
    // Every piece read is either written or given back, in input order.
    ASSERT_FALSE(job.given_back.empty());
    EXPECT_EQ(job.given_back.front(), c.stop_at);
    for (std::size_t i = 1; i < job.given_back.size(); ++i) {
      EXPECT_EQ(job.given_back[i], job.given_back[i - 1] + 1);
    }
    // next is the first number not read, so this shows that no piece read was lost: a stop at 99
    // gives back 99 alone, with next at 100.
    EXPECT_EQ(job.given_back.back() + 1, job.next);
    EXPECT_LE(job.given_back.size(), c.pieces);
  }
}

}  // namespace
