// A line's output depends on that line and the options alone: converting
// the input split anywhere at line ends and joining the outputs (less the
// repeated CSV header) gives the bytes of the whole run. This is what lets
// a user shard a large file over many processes or machines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::run_filter;

// Good stations, bad ones, comments, names, rest fields, commas and tabs,
// and a last line without its line feed.
const char* const kDegrees =
    "# day 1\n"
    "PT1 2.5 45.25 100 tripod\n"
    "PT2 -70.5 -33.5 12.5\n"
    "\n"
    "BAD 2.5 95\n"
    "PT3,179.9,0.0001\n"
    "PT4\t-0.5\t-0.5\t-10\n"
    "X 1 2 3 4\n"
    "  # indented comment\n"
    "PT5 9 84 3000 last one";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The lines [from, to) joined.
std::string join(const std::vector<std::string>& lines, std::size_t from,
                 std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += lines[i];
  return text;
}

std::string without_header(const std::string& csv) {
  return csv.substr(csv.find('\n') + 1);
}

TEST(SplitInvariance, EverySplitAtALineEndJoinsToTheWholeRun) {
  struct Case {
    std::vector<std::string> args;
    bool csv;
  };
  const Case cases[] = {
      {{"--from", "degrees", "--names"}, false},
      {{"--from", "degrees", "--names", "--format", "csv", "--to",
        "utm,dms,scale"},
       true},
      {{"--from", "degrees", "--names", "--format", "records", "--zone", "19s"},
       false},
  };
  const std::vector<std::string> lines = lines_of(kDegrees);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 1]);
    const convert_test::FilterRun whole = run_filter(c.args, {kDegrees});
    ASSERT_EQ(whole.status, 1);  // the bad lines
    ASSERT_FALSE(whole.output.empty());
    for (std::size_t at = 0; at <= lines.size(); ++at) {
      for (std::size_t second = at; second <= lines.size(); second += 3) {
        SCOPED_TRACE(::testing::Message()
                     << "split at " << at << ", " << second);
        std::string joined;
        const std::size_t cuts[] = {0, at, second, lines.size()};
        for (std::size_t part = 0; part < 3; ++part) {
          const std::string output =
              run_filter(c.args, {join(lines, cuts[part], cuts[part + 1])})
                  .output;
          joined += c.csv && part > 0 ? without_header(output) : output;
        }
        ASSERT_EQ(joined, whole.output);
      }
    }
  }
}

TEST(SplitInvariance, FilesInTurnAreTheirConcatenation) {
  const std::vector<std::string> lines = lines_of(kDegrees);
  const std::vector<std::string> args{"--from", "degrees", "--names",
                                      "--format", "csv"};
  const convert_test::FilterRun whole = run_filter(args, {kDegrees});
  const convert_test::FilterRun parts = run_filter(
      args, {join(lines, 0, 2), join(lines, 2, 7), join(lines, 7, 10)});
  EXPECT_EQ(parts.status, whole.status);
  EXPECT_EQ(parts.output, whole.output);
}

}  // namespace
