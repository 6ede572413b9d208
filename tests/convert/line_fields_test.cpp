/*
 * Checks how a line of text is cut into fields and what can be asked about the cut afterwards. A
 * test hands a line to cut(), then reads fields by index, the text from a field onwards through
 * from(), and two kinds of marks: which separators held a comma and which fields look like
 * numbers. The answers belong to the last line cut, so two tests cut twice with one object to show
 * that nothing is carried over.
 */
#include "convert/line_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/numbers.h"

namespace convert {
namespace {

TEST(LineFields, BlanksTabsAndOneCommaSeparate) {
  struct Case {
    const char* line;
    bool ok;
    std::vector<std::string> fields;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"a b  c",          true,  {"a", "b", "c"}, "blanks"},
      {"\ta\tb\t",        true,  {"a", "b"},      "tabs, leading and trailing"},
      {"a,b , c ,d",      true,  {"a", "b", "c", "d"}, "one comma with blanks around it"},
      {"a,,b",            false, {},              "two commas: an empty field"},
      {"a , ,b",          false, {},              "two commas with a blank between"},
      {",a",              false, {},              "a comma first"},
      {"a,",              false, {},              "a comma last"},
      {"",                true,  {},              "empty line"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineFields f;
    ASSERT_EQ(f.cut(c.line), c.ok);
    // A refused line may still hold the fields before the empty one, so its fields are not
    // compared with the row's empty list.
    if (!c.ok) continue;
    // Has to stop the test on a mismatch, since the loop below indexes c.fields up to f.count().
    ASSERT_EQ(f.count(), c.fields.size());
    for (std::size_t i = 0; i < f.count(); ++i) EXPECT_EQ(f[i], c.fields[i]);
  }
}

TEST(LineFields, RestIsTheLineAsTypedFromAField) {
  LineFields f;
  ASSERT_TRUE(f.cut("PT1 2.5 45.25 on  the, pillar  "));
  // Fields count from 0, so 3 is "on": the double blank and the comma inside stay, the blanks at
  // the end go.
  EXPECT_EQ(f.from(3), "on  the, pillar");
  EXPECT_EQ(f.from(5), "pillar");
  EXPECT_EQ(f.from(6), "");
}

TEST(LineFields, FieldsBeyondTheMostAreKeptInTheRest) {
  LineFields f;
  ASSERT_TRUE(f.cut("n 1 2 3 4 5 6 7 eight nine ten"));
  EXPECT_EQ(f.count(), LineFields::kMost);
  EXPECT_TRUE(f.more());
  EXPECT_EQ(f.from(LineFields::kMost), "eight nine ten");
}

TEST(LineFields, CommaBeforeMarksTheSeparatorsWithACommaUpToTheRest) {
  LineFields f;
  ASSERT_TRUE(f.cut("a b, c\td ,e 5 6 7,rest of it"));
  ASSERT_TRUE(f.more());
  std::string marks;
  for (std::size_t i = 1; i <= LineFields::kMost; ++i) {
    marks += f.comma_before(i) ? ',' : ' ';
  }
  // Mark i is for the separator before field i: commas at 2 (b, c), at 4 (d ,e) and at 8, before
  // the rest.
  EXPECT_EQ(marks, " , ,   ,");
  ASSERT_TRUE(f.cut("a b"));
  EXPECT_FALSE(f.comma_before(1)) << "the marks of the line before are gone";
}

// The marks set while cutting must agree with looks_numeric() on each
// field, the fields not cut past the most included.
TEST(LineFields, NumericMarksAgreeWithLooksNumeric) {
  struct Case {
    const char* line;
    const char* marks;  // numeric(i) for i = 0..kMost
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"P1 2 +3 -4 .5 x",           "011110000", "digit, signs, point"},
      {"inf NaN Infinity n nan1 i", "111000000", "spellings of non-finite"},
      {"a b c d e f g h 9 ten",     "000000001", "the rest past the most"},
      {"a b c d e f g h nan",       "000000001", "nan past the most"},
      {"a b c d e f g h x 9",       "000000000", "a note past the most"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineFields f;
    ASSERT_TRUE(f.cut(c.line));
    std::string marks;
    for (std::size_t i = 0; i <= LineFields::kMost; ++i) {
      // From count() on, a mark may be set only when fields were left uncut; then i is kMost and
      // from(i) starts at the first uncut word.
      const bool expected = i < f.count()
                                ? looks_numeric(f[i])
                                : f.more() && looks_numeric(f.from(i));
      EXPECT_EQ(f.numeric(i), expected) << "field " << i;
      marks += f.numeric(i) ? '1' : '0';
    }
    // Spelled out as well, so that a mistake shared by numeric() and looks_numeric() shows.
    EXPECT_EQ(marks, c.marks);
  }
}

// Guards the name an error line shows: the fields before an empty one
// stay cut.
TEST(LineFields, FieldsBeforeAnEmptyFieldStayCut) {
  LineFields f;
  // Leaves three fields behind, so the count of 2 below must come from the second cut.
  ASSERT_TRUE(f.cut("x y z"));
  ASSERT_FALSE(f.cut("P7 2.5,,45"));
  ASSERT_EQ(f.count(), 2U);
  EXPECT_EQ(f[0], "P7");
  EXPECT_TRUE(f.numeric(1));
  EXPECT_FALSE(f.numeric(2));
}

TEST(Comment, BlankLinesAndHashFirst) {
  EXPECT_TRUE(is_comment(""));
  EXPECT_TRUE(is_comment(" \t "));
  EXPECT_TRUE(is_comment("  # note"));
  EXPECT_FALSE(is_comment("1 2 # not a comment"));
}

}  // namespace
}  // namespace convert
