/*
 * Layout notation is tested in two stages: parsing it into a flat list of descriptors, and laying
 * items into those descriptors to make a line. For the first, sequence() spells the parsed list
 * out again so that a row can compare it as text; for the second, line() runs format_line and
 * returns the bytes, line feed included. Layouts declared constexpr are parsed by the compiler,
 * while parse_layout is called at run time where a notation may be refused and the empty result is
 * what the test looks at.
 */
#include "textio/fields/layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace textio {
namespace {

// The descriptors written back in the notation, blank-separated.
std::string sequence(std::span<const Descriptor> descriptors) {
  std::string text;
  for (const Descriptor& d : descriptors) {
    if (!text.empty()) text += ' ';
    // Width 0 marks an A without a width. It prints as a bare "A", which keeps it distinct from
    // "A1" in the expected sequences.
    const std::string w = d.width == 0 ? "" : std::to_string(d.width);
    switch (d.kind) {
      case FieldKind::blanks:
        text += w + "X";
        break;
      case FieldKind::integer:
        text += "I" + w;
        break;
      case FieldKind::real:
        text += "F" + w + "." + std::to_string(d.decimals);
        break;
      case FieldKind::text:
        text += "A" + w;
        break;
    }
  }
  return text;
}

// Builds one line in a buffer of kMaxLine bytes and cuts it to the returned count, so a byte
// counted but never written shows up as '?'. The span refers to the array behind the braced list,
// which lives until the call ends; the result is a string of its own and can be kept in a table of
// cases.
std::string line(const Layout& layout, std::initializer_list<OutItem> items) {
  std::string out(kMaxLine, '?');
  const std::size_t n =
      format_line(layout, std::span<const OutItem>(items.begin(), items.size()),
                  out.data());
  EXPECT_LE(n, kMaxLine);
  out.resize(n);
  return out;
}

// Parsed while the program compiles.
constexpr Layout kDms{"(2a,2(a1,I2,a1,I3,a1,F8.5))"};
// The 2a gives two descriptors and the group of six is unrolled twice: 2 + 2 * 6 = 14. Index 13 is
// therefore the F8.5 that closes the second round.
static_assert(kDms.descriptors().size() == 14);
static_assert(kDms.descriptors()[13] == Descriptor{FieldKind::real, 8, 5});

TEST(LayoutNotation, ExpandsTheProgramLayouts) {
  struct Case {
    const char* notation;
    const char* sequence;
  };
  // clang-format off
  const Case cases[] = {
    {"(5X,3F17.8)",                 "5X F17.8 F17.8 F17.8"},
    {"(9X,I3,2x,I2,1x,F9.5)",       "9X I3 2X I2 1X F9.5"},
    {"(5X,3(F14.4,3X))",            "5X F14.4 3X F14.4 3X F14.4 3X"},
    {"(a)",                         "A"},
    {"(2a,f13.8,a1,f12.8,a1,f9.4)", "A A F13.8 A1 F12.8 A1 F9.4"},
    {"(2a,2(a1,I2,a1,I3,a1,F8.5))", "A A A1 I2 A1 I3 A1 F8.5 A1 I2 A1 I3 A1 F8.5"},
    {"(2a,F15.4,a,F14.4,a,F9.4)",   "A A F15.4 A F14.4 A F9.4"},
    {"(2a,3(a,F15.4))",             "A A A F15.4 A F15.4 A F15.4"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    const auto parsed = parse_layout(c.notation);
    // This has to be an ASSERT: the next line dereferences the optional, which is undefined when
    // it is empty. A notation that fails to parse ends the test here, and the rows after it are
    // not run.
    ASSERT_TRUE(parsed.has_value());
    // The count is passed along with the array because it says how many leading entries of items
    // belong to this layout.
    EXPECT_EQ(sequence({parsed->items.data(), parsed->count}), c.sequence);
  }
  EXPECT_EQ(sequence(kDms.descriptors()),
            "A A A1 I2 A1 I3 A1 F8.5 A1 I2 A1 I3 A1 F8.5");
}

TEST(LayoutNotation, IgnoresBlanksAndCase) {
  // Blanks may fall even inside a number: "f 1 3 . 8" is read as F13.8.
  const auto parsed = parse_layout(" ( 2 x , f 1 3 . 8 ,2( a , i 2 ) ) ");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(sequence({parsed->items.data(), parsed->count}),
            "2X F13.8 A I2 A I2");
  // The A takes no width here, so the X right behind it stands without a count and the whole
  // notation is refused. The next notation puts a comma and a count there and parses.
  const auto nested = parse_layout("(2(I1,2(A,X1X)))");
  EXPECT_FALSE(nested.has_value()) << "X takes its count in front only";
  const auto deep = parse_layout("(2(I1,2(A1,1X)))");
  ASSERT_TRUE(deep.has_value());
  // Groups unroll from the inside: 2(A1,1X) gives four descriptors, the I1 in front makes five,
  // and the outer 2 makes ten.
  EXPECT_EQ(sequence({deep->items.data(), deep->count}),
            "I1 A1 1X A1 1X I1 A1 1X A1 1X");
}

TEST(LayoutNotation, RejectsWhatIsNotALayout) {
  struct Case {
    const char* notation;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"",                "empty"},
    {"5X",              "no parentheses"},
    {"(5X",             "unclosed"},
    {"(5X))",           "text after the closing parenthesis"},
    {"()",              "empty list"},
    {"(5X,)",           "missing element"},
    {"(,5X)",           "leading comma"},
    {"(X)",             "X without its count"},
    {"(0X)",            "zero blanks"},
    {"(0I3)",           "zero repeat"},
    {"(I)",             "I without a width"},
    {"(I0)",            "zero width"},
    {"(F9)",            "F without decimals"},
    {"(F9.)",           "F with a bare point"},
    {"(A0)",            "A of width zero"},
    {"(E12.4)",         "descriptor the program does not use"},
    {"(3(F14.4,3X)",    "unclosed group"},
    {"(2(2(2(2(2(2(2(2(2(A1))))))))))", "nesting too deep"},
    {"(65A1)",          "more descriptors than a layout holds"},
    {"(256X)",          "wider than a line"},
    {"(200X,F56.3)",    "fixed widths add up past a line"},
    {"(99999999999X)",  "count too large"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(parse_layout(c.notation).has_value()) << c.notation;
  }
  // These two sit just inside limits that the table oversteps by one: 255 blanks pass and 256 do
  // not, 64 descriptors pass and 65 do not. The width limit applies to the sum as well, since 200X
  // with F56.3 also comes to 256.
  EXPECT_TRUE(parse_layout("(255X)").has_value());
  EXPECT_TRUE(parse_layout("(64A1)").has_value());
}

// The lengths follow from the widths. The DMS console line is 9 + 3 + 2 + 2 + 1 + 9 = 26, and the
// UTM line is 5 + 14 + 3 + 14 + 3 + 14 = 53, without the last 3X. Values that do not fit fill
// their own field with asterisks and leave later columns in place: -33 needs three positions in
// I2, and 12000.0000 needs ten in F9.4.
TEST(LayoutLine, ProgramLinesComeOutColumnForColumn) {
  constexpr Layout kGeographic{"(5X,3F17.8)"};
  constexpr Layout kDmsLine{"(9X,I3,2x,I2,1x,F9.5)"};
  constexpr Layout kMetres{"(5X,3(F14.4,3X))"};
  constexpr Layout kText{"(a)"};
  constexpr Layout kDec{"(2a,f13.8,a1,f12.8,a1,f9.4)"};
  constexpr Layout kUtm{"(2a,F15.4,a,F14.4,a,F9.4)"};
  constexpr Layout kTrd{"(2a,3(a,F15.4))"};
  const std::string_view pt1 = "PT1     ";
  struct Case {
    // Filled in while the table is being built, before the loop sets its trace, so a failed check
    // inside line() is reported without the row's description.
    std::string line;
    const char* expected;
    std::size_t length;  // before the line feed
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {line(kGeographic, {50.0, 2.7777777777777777, 100.0}),
     "           50.00000000       2.77777778     100.00000000\n",       56, "grads line"},
    {line(kDmsLine, {-3, 15, 0.0}),
     "          -3  15   0.00000\n",                                      26, "DMS console line"},
    {line(kMetres, {500000.0, 4649776.2246, 100.0}),
     "        500000.0000     4649776.2246         100.0000\n",           53, "UTM line"},
    {line(kText, {" End: 0 - Other conversion: 1 "}),
     " End: 0 - Other conversion: 1 \n",                                  30, "continuation prompt"},
    {line(kDec, {pt1, ";DEC;", 2.5, ";", 45.25, ";", 100.0}),
     "PT1     ;DEC;   2.50000000; 45.25000000; 100.0000\n",               49, "DEC record"},
    {line(kDms, {pt1, ";DMS", ";", 2, ";", 30, ";", 0.0, ";", 45, ";", 15, ";", 0.0}),
     "PT1     ;DMS; 2; 30; 0.00000;45; 15; 0.00000\n",                    44, "DMS record"},
    {line(kDms, {pt1, ";DMS", ";", 2, ";", 30, ";", 0.0, ";", -33, ";", 30, ";", 0.0}),
     "PT1     ;DMS; 2; 30; 0.00000;**; 30; 0.00000\n",                    44, "DMS record, southern degrees"},
    {line(kUtm, {pt1, ";UTM;", 500000.0, ";", 4000000.0, ";", 100.0}),
     "PT1     ;UTM;    500000.0000;  4000000.0000; 100.0000\n",           53, "UTM record"},
    {line(kUtm, {pt1, ";UTM;", 500000.0, ";", 4000000.0, ";", 12000.0}),
     "PT1     ;UTM;    500000.0000;  4000000.0000;*********\n",           53, "UTM record, altitude too high"},
    {line(kTrd, {pt1, ";TRD", ";", 4000000.0, ";", 300000.0, ";", 4800000.0}),
     "PT1     ;TRD;   4000000.0000;    300000.0000;   4800000.0000\n",    60, "TRD record"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.line, c.expected);
    EXPECT_EQ(c.line.size(), c.length + 1);
  }
}

// Blanks from X are held back until another item is to be written, so a line does not end in them.
// In front of a field they add to its own padding: 1.0 in F14.4 after 5X starts behind 5 + 8 = 13
// blanks.
TEST(LayoutLine, BlanksFromXOnlyBeforeAField) {
  constexpr Layout kMetres{"(5X,3(F14.4,3X))"};
  constexpr Layout kGeographic{"(5X,3F17.8)"};
  struct Case {
    std::string text;
    const char* expected;
    const char* what;
  };
  const Case cases[] = {
      {line(kMetres, {1.0, 2.0, 3.0}),
       "             1.0000           2.0000           3.0000\n",
       "the closing 3X is never written"},
      {line(kGeographic, {1.0}), "            1.00000000\n",
       "items run out: the line ends after the last field"},
      {line(kGeographic, {}), "\n", "no items: the 5X stays pending"},
      {line(kGeographic, {1.0, 2.0, 3.0, 4.0}),
       "            1.00000000       2.00000000       3.00000000\n",
       "items past the layout are not written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(LayoutLine, ItemKindsAndLimits) {
  // An int32 has no negative zero, so the sign of " -0" must travel beside the number through
  // signed_integer. A double holds the sign itself, and -0.0 in F6.2 comes out as " -0.00".
  constexpr Layout kMixed{"(I3,1X,F6.2,1X,A2)"};
  EXPECT_EQ(line(kMixed, {OutItem::signed_integer(0, true), -0.0, "ab"}),
            " -0  -0.00 ab\n");
  EXPECT_EQ(line(kMixed, {OutItem::signed_integer(0, false), 0.0, "abc"}),
            "  0   0.00 ab\n");
  // Nothing is converted between kinds, not even the integer 7 for the F field. Each mismatched
  // item still uses up its descriptor and fills the full width, so the columns stay aligned.
  EXPECT_EQ(line(kMixed, {2.5, 7, 1.0}), "*** ****** **\n")
      << "an item of the wrong kind shows as asterisks";

  // A text longer than a line can hold ends the line before its field.
  constexpr Layout kLong{"(I3,a)"};
  // With three columns already taken by the I3, this text cannot fit. It is dropped whole rather
  // than cut, and the line keeps what came before it.
  const std::string long_text(kMaxLine, 'x');
  EXPECT_EQ(line(kLong, {7, std::string_view(long_text)}), "  7\n");
  // The longest text that fits: 3 columns for the I3, kMaxLine - 4 for the text and 1 for the line
  // feed make exactly kMaxLine, so the limit counts the line feed too.
  const std::string longest(kMaxLine - 4, 'x');
  EXPECT_EQ(line(kLong, {7, std::string_view(longest)}),
            "  7" + longest + "\n");
}

}  // namespace
}  // namespace textio
