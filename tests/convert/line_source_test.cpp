// Where lines end and how long they may be, seen through whole runs: the
// refusal of a long line must not depend on where it falls in the reader's
// block or on the threads, and a lone CR ends a line as LF and CRLF do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::FilterRun;
using convert_test::run_filter;

constexpr std::size_t kLimit = 65536;
// The reader's block: four lines of the limit with their line feeds.
constexpr std::size_t kBlock = 4 * (kLimit + 1);
// Inputs at least this long go to the threads when -j asks for them.
constexpr std::size_t kThreadsFrom = 256 * 1024;

const std::string kPoint = "2.5 45.25 100";
const std::string kPointUtm = "31n 460764.1033 5010844.4264 100.0000";
const std::vector<std::string> kArgs{"--from", "degrees", "--names", "--to",
                                     "utm"};

// Comments and a blank line, `size` bytes in all: they pass through as
// they are.
std::string filler(std::size_t size) {
  std::string text;
  while (text.size() < size) {
    std::size_t piece = std::min<std::size_t>(size - text.size(), 1000);
    if (size - text.size() - piece == 1) --piece;
    text += piece == 1 ? "\n" : "#" + std::string(piece - 2, 'c') + "\n";
  }
  return text;
}

std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Equal bytes, or where they first differ: the texts are too long to print.
::testing::AssertionResult same_bytes(const std::string& got,
                                      const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(
      std::mismatch(got.begin(),
                    got.begin() + static_cast<std::ptrdiff_t>(
                                      std::min(got.size(), want.size())),
                    want.begin())
          .first -
      got.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << "sizes " << got.size() << " and " << want.size()
         << ", first difference at byte " << at << ":\n  got  ["
         << got.substr(from, 80) << "]\n  want [" << want.substr(from, 80)
         << "]";
}

std::string said(const FilterRun& run, std::size_t line,
                 const std::string& reason) {
  return "utmgeo3d: " + run.inputs.at(0) + ":" + std::to_string(line) + ": " +
         reason + "\n";
}

// Guards the limit that held only when the line's end was not yet read: a
// longer line whose end was in the block went whole into buffers sized for
// the limit (a crash), so the same line was refused or not by where it fell.
TEST(LineSource, LongLineRefusedWhereverItFallsWithAndWithoutThreads) {
  struct Length {
    std::size_t size;
    bool converts;
    const char* what;
  };
  // clang-format off
  const Length lengths[] = {
      {kLimit - 1,  true,  "limit - 1"},
      {kLimit,      true,  "limit"},
      {kLimit + 1,  false, "limit + 1"},
      {10 * kLimit, false, "10 x limit"},
  };
  // clang-format on
  const std::vector<std::string> endings{"\n", "\r\n", "\r"};
  const std::vector<std::string> jobs{"1", "2"};
  for (const Length& length : lengths) {
    struct Offset {
      std::size_t at;
      const char* what;
    };
    std::vector<Offset> offsets{{0, "at the start"},
                                {100000, "in the middle"},
                                {kBlock - 1000, "across the block's end"}};
    if (length.size < kBlock) {
      offsets.push_back(
          {kBlock - length.size - 1, "ending at the block's end"});
    }
    const std::string rest(length.size - 16, 'r');
    const std::string line = "A " + kPoint + " " + rest;
    ASSERT_EQ(line.size(), length.size);
    const std::string tail = "Z " + kPoint + "\n" + filler(kThreadsFrom);
    const std::string tail_out = "Z " + kPointUtm + "\n" + filler(kThreadsFrom);
    for (const Offset& offset : offsets) {
      const std::string head = filler(offset.at);
      const std::string expected =
          head +
          (length.converts ? "A " + kPointUtm + " " + rest + "\n"
                           : "# error: line longer than 65536 bytes\n") +
          tail_out;
      for (const std::string& ending : endings) {
        for (const std::string& j : jobs) {
          SCOPED_TRACE(::testing::Message()
                       << length.what << ", " << offset.what << ", ending "
                       << (ending == "\n"   ? "LF"
                           : ending == "\r" ? "CR"
                                            : "CRLF")
                       << ", -j " << j);
          std::vector<std::string> args = kArgs;
          args.insert(args.end(), {"-j", j});
          const FilterRun run = run_filter(args, {head + line + ending + tail});
          EXPECT_EQ(run.status, length.converts ? 0 : 1);
          EXPECT_TRUE(same_bytes(run.output, expected));
          EXPECT_EQ(run.error, length.converts
                                   ? ""
                                   : said(run, lines_in(head) + 1,
                                          "line longer than 65536 bytes"));
        }
      }
    }
  }
}

// Guards the fixed buffers that held a bad field whole in its message, and
// the room of a CSV name whose quotes are doubled.
TEST(LineSource, LongFieldsWithinTheLimitAreShownCut) {
  const std::string a40(40, 'a');
  const std::string bad = "B 2.5 " + std::string(kLimit - 10, 'a') + " 100";
  const std::string quotes(kLimit - 15, '"');
  const std::string csv_head = "name,zone,easting,northing,h,rest,error\r\n";
  struct Case {
    std::vector<std::string> format;
    std::string line;
    std::string output;
    std::string reason;  // on standard error, empty for none
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{}, bad, "# error: not a number: " + a40 + "...\n",
       "not a number: " + a40 + "...", "text, bad field of the limit"},
      {{"--format", "csv"}, bad,
       csv_head + "B,,,,,,not a number: " + a40 + "...\r\n",
       "not a number: " + a40 + "...", "csv, bad field of the limit"},
      {{"--format", "csv"}, quotes + " " + kPoint,
       csv_head + "\"" + quotes + quotes + "\",31n,460764.1033,5010844.4264,"
                  "100.0000,,\r\n",
       "", "csv, a name of quotes, the limit"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.line.size(), kLimit);
    std::vector<std::string> args = kArgs;
    args.insert(args.end(), c.format.begin(), c.format.end());
    const FilterRun run = run_filter(args, {c.line + "\n"});
    EXPECT_EQ(run.status, c.reason.empty() ? 0 : 1);
    EXPECT_TRUE(same_bytes(run.output, c.output));
    EXPECT_EQ(run.error, c.reason.empty() ? "" : said(run, 1, c.reason));
  }
}

// Guards files with CR line ends (old spreadsheet exports) read as one line,
// the stations after the first carried in its rest field.
TEST(LineSource, LoneCarriageReturnEndsALine) {
  const std::string a = "A " + kPoint;
  const std::string a_out = "A " + kPointUtm + "\n";
  const std::string b_out = "# error: latitude beyond 90 degrees: 95\n";
  struct Case {
    std::string input;
    std::string output;
    std::size_t bad_line;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {a + "\rB 2.5 95\r" + a + "\r",   a_out + b_out + a_out, 2, "CR throughout"},
      {a + "\r\nB 2.5 95\r" + a + "\n", a_out + b_out + a_out, 2, "CRLF, CR, LF"},
      {"\r\r\nB 2.5 95\n",              "\n\n" + b_out,        3, "CR, then CRLF"},
      {a + "\n\r\rB 2.5 95",            a_out + "\n\n" + b_out, 4, "two CRs"},
      {"B 2.5 95\r",                    b_out,                 1, "CR at the end"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FilterRun run = run_filter(kArgs, {c.input});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.error,
              said(run, c.bad_line, "latitude beyond 90 degrees: 95"));
  }
}

}  // namespace
