#include "textio/fields/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace textio {
namespace {

TEST(FieldI, RightAlignsWithSignAndOverflowsToAsterisks) {
  struct Case {
    std::int32_t n;
    // Asks for a minus that the integer itself cannot carry. It matters for zero, which becomes
    // "-0" and needs two positions; -7 with the flag set still takes one sign and gives " -7" in
    // I3.
    bool minus;
    int w;
    const char* field;
    const char* what;
  };
  // The magnitude of this value, 2147483648, does not fit an int32, so a writer that negated it in
  // that type would overflow. Its ten digits and sign fill exactly 11 positions.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // clang-format off
  const Case cases[] = {
    {5,     false, 2,  " 5",          "one digit, one blank"},
    {-5,    false, 2,  "-5",          "the sign takes the blank"},
    {-10,   false, 2,  "**",          "the sign does not fit"},
    {123,   false, 2,  "**",          "the digits do not fit"},
    {0,     false, 2,  " 0",          "zero is one digit"},
    {-99,   false, 3,  "-99",         "exactly full"},
    {-100,  false, 3,  "***",         "one position short"},
    {kMin,  false, 3,  "***",         "most negative value, short field"},
    {kMin,  false, 11, "-2147483648", "most negative value in full"},
    {kMax,  false, 10, "2147483647",  "largest value in full"},
    {0,     true,  3,  " -0",         "zero of a negative value"},
    {0,     true,  2,  "-0",          "its minus counts"},
    {0,     true,  1,  "*",           "and can overflow the field"},
    {-7,    true,  3,  " -7",         "a negative value takes one sign"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out(static_cast<std::size_t>(c.w), '?');
    EXPECT_EQ(format_i(c.n, c.minus, c.w, out.data()),
              static_cast<std::size_t>(c.w));
    EXPECT_EQ(out, c.field);
  }
}

TEST(FieldA, WritesTheTextOrFitsItToItsWidth) {
  struct Case {
    const char* text;
    int w;  // 0 for A without a width
    const char* field;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"PT1     ", 0, "PT1     ", "A keeps trailing blanks"},
    {"",         0, "",         "A of an empty text"},
    {";",        1, ";",        "A1 of one character"},
    {"abc",      5, "  abc",    "Aw pads on the left"},
    {"abc",      3, "abc",      "Aw exactly full"},
    {"abcdef",   2, "ab",       "Aw keeps the first characters"},
    {"",         2, "  ",       "Aw of an empty text"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text;
    const std::string expected = c.field;
    std::string out(expected.size(), '?');
    // Width 0 in the table picks the overload without a width, whose field is as long as the text:
    // 8 bytes for "PT1     ", trailing blanks included, and none for the empty text.
    const std::size_t n =
        c.w == 0 ? format_a(text, out.data()) : format_a(text, c.w, out.data());
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace textio
