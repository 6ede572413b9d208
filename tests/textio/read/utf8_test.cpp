/*
 * Checks, on literal byte strings, whether a whole text counts as well-formed UTF-8, and how many
 * bytes of it can be kept under a byte limit without splitting a character. Each test walks a
 * table and puts the row's name in the failure trace, so a new case needs only a new row.
 */
#include "textio/read/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace textio {
namespace {

TEST(Utf8, WellFormedAndNot) {
  // The Latin-1 literal is split after its first byte because a hex escape takes in every hex
  // digit that follows, and the c of cole is one.
  struct Case {
    std::string_view text;
    bool valid;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"PT2",                  true,  "ASCII"},
    {"",                     true,  "nothing"},
    {"\xc3\x89",             true,  "2 bytes"},
    {"\xe2\x82\xac",         true,  "3 bytes"},
    {"\xf0\x9f\x98\x80",     true,  "4 bytes"},
    {"\xf4\x8f\xbf\xbf",     true,  "U+10FFFF, the last code point"},
    {"\xc3",                 false, "a character cut short"},
    {"\xc3X",                false, "a lead byte without its continuation"},
    {"\x89",                 false, "a continuation byte first"},
    {"\xc0\xaf",             false, "an overlong 2-byte form"},
    {"\xe0\x80\xaf",         false, "an overlong 3-byte form"},
    {"\xf0\x80\x80\xaf",     false, "an overlong 4-byte form"},
    {"\xed\xa0\x80",         false, "a surrogate"},
    {"\xf4\x90\x80\x80",     false, "above U+10FFFF"},
    {"\xf5\x80\x80\x80",     false, "a lead byte above F4"},
    {"\xc9" "cole",          false, "Latin-1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(is_utf8(c.text), c.valid);
  }
}

TEST(Utf8, PrefixEndsOnACharacterBoundary) {
  struct Case {
    std::string_view text;
    // n is the most bytes that may be kept, prefix the count expected. A 3-byte character after
    // ABCDEF fills bytes 6 to 8, so a cut at 8 would leave two of its bytes behind and the answer
    // drops back to 6.
    std::size_t n;
    std::size_t prefix;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"ABCDEFGHIJ",                   8, 8, "ASCII is cut where asked"},
    {"ABCDEFG\xc3\x89",              8, 7, "a 2-byte character across the cut"},
    {"ABCDEF\xc3\x89X",              8, 8, "a 2-byte character that ends at the cut"},
    {"ABCDEF\xe2\x82\xac",           8, 6, "a 3-byte character across the cut"},
    {"ABCDE\xf0\x9f\x98\x80",        8, 5, "a 4-byte character across the cut, 3 bytes in"},
    {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0", 8, 8, "4-byte characters that end at the cut"},
    {"\xc3\x89",                     1, 0, "nothing fits"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8_prefix(c.text, c.n), c.prefix);
  }
}

}  // namespace
}  // namespace textio
