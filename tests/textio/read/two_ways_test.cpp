// The in-place readers against the careful ones: the same answers and data
// records read whole (where the fast paths take values and separators
// straight from the buffer, consume_separator's blank-then-value and line
// feed among them) and one byte per read (where every fast path declines)
// must give the same items, values, outcomes, messages, failure lines and
// next lines, and leave the same bytes untaken.
#include "textio/support/two_ways.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace textio {
namespace {

struct Case {
  std::string bytes;
  std::vector<std::string> script;
  const char* what;
};

void expect_same_both_ways(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const two_ways::Run run = two_ways::read_whole(c.bytes, c.script, 1000);
    ASSERT_FALSE(run.reads.empty());
    EXPECT_EQ(two_ways::compare(c.bytes, c.script, 1000), "");
  }
}

TEST(TwoWays, KeyboardAnswers) {
  // clang-format off
  const std::vector<Case> cases = {
    {"2\nstations.txt\nresults.txt\n31\nGEO\n", {"i", "n", "n", "i", "t"}, "a file-mode dialog"},
    {"1\n31\nUTM\nPT1\n460764.1033 5010844.4264 100\nN\n", {"i", "i", "t", "t", "rrr", "t"}, "a keyboard dialog"},
    {"  7  \n", {"i"}, "blanks around an answer"},
    {"x\n3\n", {"i"}, "a bad integer, then a good one"},
    {"99999999999\n5\n", {"i"}, "an integer overflow"},
    {"1,2,,4\n", {"iiii"}, "commas and a null value"},
    {"1 2/\n3\n", {"iii", "i"}, "a slash ends the read"},
    {"3*7 2*\n", {"iiiii"}, "repeat counts with and without a value"},
    {"'PT 1' 'it''s'\n", {"tt"}, "quoted names, a doubled quote"},
    {"'open\n", {"t"}, "a quote left open at the end"},
    {"1.5e3 -0 .5 5.\n", {"rrrr"}, "reals in other forms"},
    {"-0 +0 -7\n", {"iii"}, "minus signs of zero"},
    {"\n\n5\n", {"i"}, "blank lines before an answer"},
    {"1\r\n2\r3\n", {"i", "i", "i"}, "CR LF and lone CR line ends"},
    {"1 2 3\n4\n", {"i", "L"}, "line input after a free-form read"},
    {"a, b ; c\nrest\n", {"L", "L"}, "line input keeps commas and blanks"},
    {"", {"i"}, "no input at all"},
    {"5", {"i", "i"}, "no line feed after the last answer"},
  };
  // clang-format on
  expect_same_both_ways(cases);
}

TEST(TwoWays, DataRecords) {
  // clang-format off
  const std::vector<Case> cases = {
    {"PT1 460764.1033 5010844.4264 100\nPT2 1 2 3\n", {"trrr"}, "names and reals, one blank apart"},
    {"PT1  460764.1033,5010844.4264;100\n", {"trrr"}, "other separators"},
    {"PT1 2 30 0 45 15 0 100\n'PT 1';2;30;0;45;15;0;100\n", {"tiiriirr"}, "DMS records"},
    {"PT1 -0 30 0 45 15 0.5 100\n", {"tiiriirr"}, "a DMS record with -0 degrees"},
    {"2.5 45.25 100\n2.5 45.25\n", {"rrr"}, "a record cut short at the end"},
    {"PT1 1 2 3 4 5\nPT2 6 7 8\n", {"trrr"}, "extra values on a record"},
    {"PT1 1 2 3 \nPT2 4 5 6\t\n", {"trrr"}, "blanks and a tab before the line end"},
    {"PT1 1 2 x\nPT2 4 5 6\n", {"trrr"}, "a bad real"},
    {"PT1 1 2 3/ignored\nPT2 4 5 6\n", {"trrr"}, "a slash after the last value"},
    {"12345678901 1 2 3\nSTATIONNAME 1 2 3\n", {"trrr"}, "names that begin with a digit or run long"},
    {"PT1 1.23456789012345 -0.000000000000001 123456789012345678\n", {"trrr"}, "reals at and beyond 15 digits"},
    {"PT1 2147483647 -2147483648 2147483648\n", {"tiii"}, "integers at and beyond the range"},
    {"PT1 1 2 3\n\nPT2 4 5 6\n", {"trrr"}, "a blank line between records"},
    {"ABCDEFG\xc3\x89 1 2 3\nABCDEF\xe2\x82\xac 4 5 6\nABCDEFG\xc9X 7 8 9\n", {"trrr"}, "long names in UTF-8 and in other bytes"},
    {"PT1 1\n2 3\nPT2,4,,6\n", {"trrr"}, "a record over two lines, an empty field"},
    {"PT1 1 2 3", {"trrr", "trrr"}, "no line feed after the last record"},
  };
  // clang-format on
  expect_same_both_ways(cases);
}

// Records of every common form, enough of them that many cross the 64 KiB
// blocks the whole input is read in: the fast paths must hand over to the
// careful ones at a block's end without a trace.
std::string many_records(std::mt19937_64& rng, bool dms) {
  const char* const kSeparators[] = {" ", " ", " ", "  ", ",", ";", "\t"};
  std::string file;
  for (int i = 0; file.size() < 300000; ++i) {
    file += rng() % 7 == 0 ? "'P " + std::to_string(i) + "'"
                           : "PT" + std::to_string(i);
    const int values = dms ? 7 : 3;
    for (int v = 0; v < values; ++v) {
      file += kSeparators[rng() % std::size(kSeparators)];
      if (rng() % 5 == 0) file += '-';
      file += std::to_string(rng() % 100000);
      if (!dms || v == 2 || v == 5 || v == 6) {
        if (rng() % 3 != 0) file += "." + std::to_string(rng() % 100000);
      }
    }
    file += rng() % 9 == 0 ? " \n" : "\n";
  }
  return file;
}

TEST(TwoWays, RecordsAcrossBlocks) {
  std::mt19937_64 rng(12);
  const std::vector<Case> cases = {
      {many_records(rng, false), {"trrr"}, "name and three reals"},
      {many_records(rng, true), {"tiiriirr"}, "name and a DMS record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const two_ways::Run run = two_ways::read_whole(c.bytes, c.script, 100000);
    // Every record read, then the end.
    ASSERT_GT(run.reads.size(), 3000u);
    EXPECT_EQ(run.reads.back().outcome, Outcome::end);
    EXPECT_EQ(run.reads[run.reads.size() - 2].outcome, Outcome::ok);
    EXPECT_EQ(two_ways::compare(c.bytes, c.script, 100000), "");
  }
}

// The comparison itself: two inputs that differ by one byte deep inside
// must show as different runs, or the tests above prove nothing.
TEST(TwoWays, RunsOfDifferentInputsDiffer) {
  const std::vector<std::string> script = {"trrr"};
  const two_ways::Run a = two_ways::read_whole("PT1 1 2 3\n", script, 10);
  const two_ways::Run b =
      two_ways::read_byte_by_byte("PT1 1 2 4\n", script, 10);
  EXPECT_NE(a, b);
  const two_ways::Run c =
      two_ways::read_byte_by_byte("PT1 1 2 3\n", script, 10);
  EXPECT_EQ(a, c);
}

}  // namespace
}  // namespace textio
