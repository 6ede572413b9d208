/*
 * Checks the cutting of one CSV line into cells, then the helpers that drop a byte order mark and
 * prepare a cell that holds a number. A cut returns null when it succeeds and the reason when it
 * refuses the line; after a success the record is read by count and index.
 */
#include "convert/csv_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace convert {
namespace {

// A quote opens a quoted cell only as its first character, so 5" pipe keeps its quote as text.
// Once a quoted cell is closed, only a delimiter or the end of the line may follow; even a blank
// is refused.
TEST(CsvRecord, CellsQuotesAndRefusals) {
  struct Case {
    const char* line;
    char delimiter;
    const char* reason;  // nullptr: cut into `cells`
    std::vector<std::string> cells;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"PT1,2.5,45.25", ',', nullptr, {"PT1", "2.5", "45.25"}, "plain"},
      {"PT1,2.5,45.25,", ',', nullptr, {"PT1", "2.5", "45.25", ""}, "empty trailing column"},
      {"PT1,2.5,45.25\r", ',', nullptr, {"PT1", "2.5", "45.25"}, "CRLF line"},
      {"\"PT 2\",3.5", ',', nullptr, {"PT 2", "3.5"}, "quoted cell with a blank"},
      {"\"a,b\",1", ',', nullptr, {"a,b", "1"}, "delimiter inside quotes"},
      {"\"\"\"pantheon dome\"\"\",1", ',', nullptr, {"\"pantheon dome\"", "1"}, "doubled quotes made single"},
      {"\"\",x", ',', nullptr, {"", "x"}, "empty quoted cell"},
      {"\"a\"\"\"", ',', nullptr, {"a\""}, "doubled quote at the end"},
      {"5\" pipe,1", ',', nullptr, {"5\" pipe", "1"}, "quote inside an unquoted cell is kept"},
      {",,", ',', nullptr, {"", "", ""}, "only delimiters"},
      {"", ',', nullptr, {""}, "empty line is one empty cell"},
      {"PT1;2,5;45,25", ';', nullptr, {"PT1", "2,5", "45,25"}, "semicolons keep decimal commas"},
      {"PT1\t2.5\t45.25", '\t', nullptr, {"PT1", "2.5", "45.25"}, "tabs"},
      {"\"open,1", ',', "a quote not closed on its line", {}, "unclosed quote"},
      {"\"a\"b,1", ',', "text after a closing quote", {}, "text after the quote"},
      {"\"a\" ,1", ',', "text after a closing quote", {}, "blank after the quote"},
  };
  // clang-format on
  CsvRecord record;
  // One record serves all the rows, so cells left over from the row before would show up in the
  // count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reason r = record.cut(c.line, c.delimiter);
    if (c.reason != nullptr) {
      ASSERT_NE(r, nullptr);
      EXPECT_STREQ(r, c.reason);
      continue;
    }
    ASSERT_EQ(r, nullptr);
    // The count must hold before the loop, which indexes the record by the expected cells.
    ASSERT_EQ(record.count(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(record[i], c.cells[i]) << "cell " << i;
    }
  }
}

// Unquoted cells point into a buffer that grows while the record is cut:
// a reallocation part way would leave the first ones dangling.
TEST(CsvRecord, ManyDoubledQuotesStayIntact) {
  std::string line;
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    // Each cell is quoted with a doubled quote inside: for 17 the line holds "q""17" and the cell
    // must read q"17.
    line += "\"q\"\"" + n + "\",";
    expected.push_back("q\"" + n);
  }
  // Takes off the last comma, which would otherwise add an empty cell number 201.
  line.pop_back();
  CsvRecord record;
  ASSERT_EQ(record.cut(line, ','), nullptr);
  ASSERT_EQ(record.count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(record[i], expected[i]);
  }
}

TEST(CsvRecord, BlankRowsByteOrderMarkAndNumberCells) {
  CsvRecord record;
  ASSERT_EQ(record.cut(",,,", ','), nullptr);
  // Blank means that every cell is empty, however many there are; the single x below is enough to
  // end that.
  EXPECT_TRUE(record.blank());
  ASSERT_EQ(record.cut(",,x,", ','), nullptr);
  EXPECT_FALSE(record.blank());

  EXPECT_EQ(without_bom("\xef\xbb\xbfname,lon"), "name,lon");
  // The mark is dropped only at the very start of the text; further on it is kept as content.
  EXPECT_EQ(without_bom("name,\xef\xbb\xbf"), "name,\xef\xbb\xbf");

  std::string room;
  EXPECT_EQ(number_cell(" 2,5 ", true, room), "2.5");
  EXPECT_EQ(number_cell(" 2,5 ", false, room), "2,5");
  EXPECT_EQ(number_cell("\t45.25", true, room), "45.25");
  // Only the first comma becomes a point, so "1,2,3" does not turn into something that looks like
  // a valid number.
  EXPECT_EQ(number_cell("1,2,3", true, room), "1.2,3");
}

}  // namespace
}  // namespace convert
