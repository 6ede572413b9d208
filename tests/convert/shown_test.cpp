// How messages quote a field of a hostile line: escaped, and cut short.
#include "convert/shown.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "filter_run.h"

namespace {

std::string shown(std::string_view field) {
  std::string out(convert::kShownFieldRoom, '\0');
  out.resize(convert::shown_field(field, out.data()));
  return out;
}

// Guards raw bytes of the input reaching a terminal through a message, and
// messages that grew with the field they quote.
TEST(ShownField, ControlsAndBadUtf8EscapedLongFieldsCut) {
  const std::string a40(40, 'a');
  const std::string e20 = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xc3\xa9";
    return s;
  }();
  struct Case {
    std::string field;
    std::string shown;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"45.25",              "45.25",                   "plain"},
      {std::string("4\0" "5", 3), "4\\x005",            "NUL"},
      {"\x1b[2J\x07\x7f",    "\\x1b[2J\\x07\\x7f",      "ESC, BEL, DEL"},
      {"\t\r",               "\\x09\\x0d",              "tab and CR"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",       "valid UTF-8 as it is"},
      {"\xc2\x9b" "31m",     "\\xc2\\x9b31m",           "C1 control CSI"},
      {"\xff\xfe",           "\\xff\\xfe",              "bytes never in UTF-8"},
      {"x\xc3",              "x\\xc3",                  "character cut short"},
      {"\xc3(",              "\\xc3(",                  "lead byte, no continuation"},
      {"\xc0\xaf",           "\\xc0\\xaf",              "overlong form"},
      {"\xed\xa0\x80",       "\\xed\\xa0\\x80",         "surrogate"},
      {"\xa9",               "\\xa9",                   "continuation byte alone"},
      {"a\\x1b",             "a\\\\x1b",                "backslash doubled"},
      {a40,                  a40,                       "40 bytes, whole"},
      {a40 + "b",            a40 + "...",               "41 bytes, cut"},
      {e20,                  e20,                       "40 bytes of UTF-8, whole"},
      {"a" + e20,            "a" + e20.substr(0, 38) + "...",
                                                        "cut before a character"},
      {std::string(41, '\x01'), [] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "\\x01";
         return s + "...";
       }(),                                             "the most it writes"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown(c.field), c.shown);
  }
  EXPECT_EQ(shown(std::string(41, '\x01')).size(), convert::kShownFieldRoom);
}

// Guards the raw copy of a field's bytes into standard error and the
// error line of the output.
TEST(ShownField, BothMessagesOfARunEscapeTheField) {
  const convert_test::FilterRun run = convert_test::run_filter(
      {"--from", "degrees", "--names"}, {"P 2.5 4\x1b[2J5\xff 100\n"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "# error: not a number: 4\\x1b[2J5\\xff\n");
  EXPECT_EQ(run.error, "utmgeo3d: " + run.inputs.at(0) +
                           ":1: not a number: 4\\x1b[2J5\\xff\n");
}

}  // namespace
