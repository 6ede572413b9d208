/*
 * Runs read_free_form over tables of short inputs and pins what it stores, what it reports and how
 * much input it takes. A row goes through check(), which attaches the text to a fresh InputBuffer,
 * builds Destinations from a string of kinds, reads once and compares the outcome and the stored
 * values, the latter joined into one string. It then reads a line from the same buffer with
 * read_line, so a row also fails when the free-form read takes too much or too little. The tests
 * of notes do without check(), because they look at failure.notes, which a Case has no column for.
 */
#include "textio/read/free_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "textio/read/line_input.h"

namespace textio {
namespace {

// A row must not expect this number as a value read, because value() would print it as "=".
constexpr std::int32_t kUnsetInteger = 123454321;
// The fraction is a quarter, which binary holds exactly, and nothing but a copy of this constant
// is compared, so the == in value() is reliable.
constexpr double kUnsetReal = -7777.25;
constexpr char kUnsetChar = '#';

// The destinations of one read, from a kinds string: i integer, r real,
// t text of 8 characters, c text of 3. Each starts at a value no row
// expects, so that "=" can stand for "left unchanged".
class Destinations {
 public:
  // The slots get their final number before the loop and are not resized afterwards. The items
  // refer to memory inside them, so a slots_ that grew while items were being made would leave the
  // earlier items pointing at freed storage.
  explicit Destinations(std::string_view kinds)
      : kinds_(kinds), slots_(kinds.size()) {
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
      Slot& slot = slots_[i];
      switch (kinds_[i]) {
        case 'i':
          // An int32 has no negative zero, so the minus sign of "-0" can be seen only through the
          // separate flag that is passed along here.
          items_.push_back(Item::integer(slot.integer, &slot.minus));
          break;
        case 'r':
          items_.push_back(Item::real(slot.real));
          break;
        default:
          // The text must have its full length before its address is taken on the next line, since
          // assigning later could move the characters. Any kind other than i, r and c ends up here
          // with 8 characters, so a mistyped letter in a row acts as t.
          slot.text.assign(kinds_[i] == 'c' ? 3 : 8, kUnsetChar);
          items_.push_back(Item::text({slot.text.data(), slot.text.size()}));
          break;
      }
    }
  }
  // A copied items_ would still point into the slots of the object it came from, so copying is
  // ruled out. Declaring this also keeps the compiler from adding a move.
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;

  // The span and the items in it refer to this object, which therefore has to outlive the read.
  std::span<const Item> items() const { return items_; }

  // The values joined by "|": integers in decimal ("-0" for a zero written
  // with a minus sign), reals as %.17g, texts with their padding.
  std::string values() const {
    // The number of bars is one less than the number of kinds, so an item left unchanged still
    // shows in its place: "1,,3" read into "rrr" gives "1|=|3".
    std::string joined;
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
      if (i > 0) joined += '|';
      joined += value(kinds_[i], slots_[i]);
    }
    return joined;
  }

 private:
  // Each slot has room for every kind but its item uses one part, and value() looks at that part
  // alone, chosen by the same letter that chose the item.
  struct Slot {
    std::int32_t integer = kUnsetInteger;
    bool minus = false;
    double real = kUnsetReal;
    std::string text;
  };

  static std::string value(char kind, const Slot& slot) {
    switch (kind) {
      case 'i':
        // This comes before the check of the flag, so a flag that was changed while the integer
        // was not goes unnoticed and prints as "=".
        if (slot.integer == kUnsetInteger) return "=";
        // For a nonzero integer the flag has to agree with the sign: -17 needs true and 5 needs
        // false. On a mismatch the text returned is one that no row expects, so the comparison in
        // check() fails and shows the reason.
        if (slot.integer != 0 && slot.minus != (slot.integer < 0)) {
          return "minus flag wrong";
        }
        return slot.minus && slot.integer == 0 ? "-0"
                                               : std::to_string(slot.integer);
      case 'r': {
        if (slot.real == kUnsetReal) return "=";
        // The library may print a NaN with or without a sign, so all NaNs are given one spelling
        // here. The test above cannot catch them, as a NaN equals nothing.
        if (std::isnan(slot.real)) return "nan";
        // The longest result is 24 characters, a minus sign, 17 digits, a point and an exponent
        // such as e-308, so 40 leaves room for the terminator.
        char text[40];
        // Seventeen significant digits tell any two doubles apart, so comparing the text is as
        // strict as comparing the values: a result one step away from 0.1 would no longer print as
        // 0.10000000000000001. The format also shows the sign of a zero, which == would ignore.
        std::snprintf(text, sizeof text, "%.17g", slot.real);
        return text;
      }
      default:
        // The fill is rebuilt at the slot's own length, 3 or 8, so one changed character is enough
        // for the text to be printed in full.
        return slot.text == std::string(slot.text.size(), kUnsetChar)
                   ? "="
                   : slot.text;
    }
  }

  std::string kinds_;
  std::vector<Slot> slots_;
  std::vector<Item> items_;
};

// What line input finds after a read: the rest of the line it stands on
// (trailing blanks dropped), with "<end>" when the input is exhausted.
std::string next_line(InputBuffer& in) {
  // The size is also the width of the read, so a row whose remaining line is longer than 40
  // characters would see it cut.
  std::string line(40, ' ');
  ReadFailure failure;
  const Outcome outcome =
      read_line(in, line.size(), {line.data(), line.size()}, failure);
  // For a line of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased and an empty line comes back as "".
  line.erase(line.find_last_not_of(' ') + 1);
  // The mark is added to the text rather than put in its place, because read_line also returns end
  // for a last line that has characters but no line end. A bare "<end>" therefore means that
  // nothing was left.
  if (outcome == Outcome::end) line += "<end>";
  return line;
}

constexpr Outcome kOk = Outcome::ok;
constexpr Outcome kError = Outcome::error;
constexpr Outcome kEnd = Outcome::end;

// One read and all that is expected of it. The message and line are compared only when the outcome
// is not ok, so the "" and 0 in the ok rows are fillers and prove nothing about the failure
// object.
struct Case {
  const char* input;
  const char* kinds;   // i integer, r real, t text(8), c text(3)
  const char* values;  // "=" for a variable left unchanged
  Outcome outcome;
  const char* message;  // when the read does not end ok
  std::uint64_t line;   // of the failure
  const char* next;     // what line input finds afterwards
  const char* what;
};

// Runs one row. The checks are EXPECT rather than ASSERT, so a row that goes wrong still reports
// its values, its message and its remaining input together, each under the row's description from
// SCOPED_TRACE.
void check(const Case& c) {
  SCOPED_TRACE(c.what);
  InputBuffer in;
  in.attach_text(c.input);
  Destinations dest(c.kinds);
  ReadFailure failure;
  EXPECT_EQ(read_free_form(in, dest.items(), failure), c.outcome);
  // Checked for failed reads as well: items filled before the failure keep their new values, and
  // the others must still print as "=".
  EXPECT_EQ(dest.values(), c.values);
  if (c.outcome != Outcome::ok) {
    EXPECT_EQ(failure.message, c.message);
    EXPECT_EQ(failure.line, c.line);
  }
  // This has to stay last, since it takes input from the buffer that the read under test left
  // behind.
  EXPECT_EQ(next_line(in), c.next);
}

// These messages name item 1. A row that fails at another item spells its message out, as "1 x"
// does for item 2.
constexpr const char* kBadInteger = "Bad integer for item 1 in list input";
constexpr const char* kOverflow = "Integer overflow while reading item 1";
constexpr const char* kBadReal = "Bad real number in item 1 of list input";

// Errors leave the input in two different places. A bad character drops the rest of its line, so
// "5.0 x" is followed by the 7 of the next line. Overflow and repeat count errors stop where they
// are: "0*5" leaves the 5, and "2147483648 5 7" leaves " 7", the 5 having been taken already in
// the search for the next value. The limit is on the magnitude and is 2147483647 for both signs,
// so -2147483648 is expected to overflow although an int32 could hold it.
TEST(FreeFormInteger, ValuesErrorsAndWhatTheyConsume) {
  // clang-format off
  const Case cases[] = {
  // input                       kinds  values          outcome message                                           line next   what
    {"2,5\n7\n",                 "i",   "2",            kOk,    "",                                               0, "7",     "a comma ends the value, the rest of the line goes"},
    {" -17 \n7\n",               "i",   "-17",          kOk,    "",                                               0, "7",     "blanks around a signed value"},
    {"+5\n7\n",                  "i",   "5",            kOk,    "",                                               0, "7",     "a plus sign"},
    {"-0\n",                     "i",   "-0",           kOk,    "",                                               0, "<end>", "a zero written with a minus sign says so"},
    {"00042\n",                  "i",   "42",           kOk,    "",                                               0, "<end>", "leading zeros"},
    {"2147483647\n",             "i",   "2147483647",   kOk,    "",                                               0, "<end>", "the largest integer"},
    {"-2147483647\n",            "i",   "-2147483647",  kOk,    "",                                               0, "<end>", "the smallest integer"},
    {"5.0 x\n7\n",               "i",   "=",            kError, kBadInteger,                                      1, "7",     "a decimal point: the whole line goes"},
    {"1e3\n7\n",                 "i",   "=",            kError, kBadInteger,                                      1, "7",     "an exponent is no integer"},
    {"+-5\n7\n",                 "i",   "=",            kError, kBadInteger,                                      1, "7",     "a second sign"},
    {"- 5\n7\n",                 "i",   "=",            kError, kBadInteger,                                      1, "7",     "a sign alone"},
    {"5x",                       "i",   "=",            kError, kBadInteger,                                      1, "<end>", "the end met while dropping the line leaves the error"},
    {"2147483648 5 7\n",         "i",   "=",            kError, kOverflow,                                        1, " 7",    "overflow: the 5 was the look-ahead and is lost"},
    {"-2147483648\n7\n",         "i",   "=",            kError, kOverflow,                                        1, "7",     "overflow when negative; the line end is consumed"},
    {"99999999999999999999999\n7\n","i","=",            kError, kOverflow,                                        1, "7",     "a very long magnitude"},
    {"0*5\n",                    "i",   "=",            kError, "Zero repeat count in item 1 of list input",      1, "5",     "zero repeat: consumed up to the star"},
    {"200000001*5\n",            "i",   "=",            kError, "Repeat count overflow in item 1 of list input",  1, "5",     "repeat overflow: consumed up to the star"},
    {"200000000*5\n",            "i",   "5",            kOk,    "",                                               0, "<end>", "the largest repeat count"},
    {"3*-5\n",                   "iii", "-5|-5|-5",     kOk,    "",                                               0, "<end>", "a repeated value carries its sign"},
    {"2*-0 7\n",                 "iii", "-0|-0|7",      kOk,    "",                                               0, "<end>", "a repeated minus zero keeps its sign"},
    {"2*+\n7\n",                 "i",   "=",            kError, kBadInteger,                                      1, "7",     "a sign after the star needs a digit"},
    {"1 x\n7\n",                 "ii",  "1|=",          kError, "Bad integer for item 2 in list input",           1, "7",     "the item number of the bad value"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(FreeFormSeparators, NullValuesLinesAndTheSlash) {
  // clang-format off
  const Case cases[] = {
  // input                       kinds  values          outcome message line next   what
    {",\n7\n",                   "i",   "=",            kOk,    "",     0, "7",     "a lone comma is a null value"},
    {"/\n7\n",                   "i",   "=",            kOk,    "",     0, "7",     "a lone slash completes the read"},
    {",5\n7\n",                  "i",   "=",            kOk,    "",     0, "7",     "the 5 after a leading comma goes with its line"},
    {" ;5\n",                    "i",   "=",            kOk,    "",     0, "<end>", "a semicolon acts as a comma"},
    {"\n   \n\t\n5\n7\n",        "i",   "5",            kOk,    "",     0, "7",     "empty and blank lines before the value"},
    {"\r\n5\n",                  "i",   "5",            kOk,    "",     0, "<end>", "CR LF is one line end"},
    {"1 2\n3\n9\n",              "rrr", "1|2|3",        kOk,    "",     0, "9",     "a read runs over several lines"},
    {"500000 /\n9\n",            "rrr", "500000|=|=",   kOk,    "",     0, "9",     "a slash leaves the later items unchanged"},
    {"1 2\n/ 9\n8\n",            "rrr", "1|2|=",        kOk,    "",     0, "8",     "a slash opening a line"},
    {"3*0\n",                    "rrr", "0|0|0",        kOk,    "",     0, "<end>", "a repeat count fills all items"},
    {"2* 5\n",                   "rrr", "=|=|5",        kOk,    "",     0, "<end>", "r* gives r null values"},
    {"1,5 2\n",                  "rrr", "1|5|2",        kOk,    "",     0, "<end>", "a comma is never a decimal mark"},
    {"1,,3\n",                   "rrr", "1|=|3",        kOk,    "",     0, "<end>", "two commas make a null value"},
    {"1;2;3\n",                  "rrr", "1|2|3",        kOk,    "",     0, "<end>", "semicolons separate"},
    {"1\n,2 3\n",                "rrr", "1|2|3",        kOk,    "",     0, "<end>", "a comma opening a continuation line is a plain separator"},
    {"1,\n,2\n",                 "rrr", "1|=|2",        kOk,    "",     0, "<end>", "a comma ending a line and one opening the next"},
    {"1\n\n  \n2 3\n",           "rrr", "1|2|3",        kOk,    "",     0, "<end>", "a line end never makes a null value"},
    {"1 2 3 4\n9\n",             "rrr", "1|2|3",        kOk,    "",     0, "9",     "values beyond the items go with their line"},
    {"1 2 3,\n9\n",              "rrr", "1|2|3",        kOk,    "",     0, "9",     "a comma at the end of the last line"},
    {"3*1 2\n9\n",               "rr",  "1|1",          kOk,    "",     0, "9",     "what is left of a repeat is dropped"},
    {"45 30 15.5\n",             "iir", "45|30|15.5",   kOk,    "",     0, "<end>", "degrees, minutes, seconds"},
    {"45,30,15.5\n",             "iir", "45|30|15.5",   kOk,    "",     0, "<end>", "degrees, minutes, seconds with commas"},
    {"2*30 15\n",                "iir", "30|30|15",     kOk,    "",     0, "<end>", "a repeat over two integers"},
    {"3*30\n9\n",                "iir", "30|30|=",      kError, "Read type INTEGER where REAL was expected for item 3", 2, "9", "a repeated integer for a real item"},
    {"2*5\n",                    "ri",  "5|=",          kError, "Read type REAL where INTEGER was expected for item 2", 2, "<end>", "a repeated real for an integer item"},
    {"2* 7\n",                   "ri",  "=|=",          kOk,    "",     0, "<end>", "repeated nulls fit items of any kind"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// A sign after the digits starts an exponent without a letter, so "2.5-1" is 2.5 times 10 to the
// -1, or 0.25, and "1+5" is 100000. Values out of range are not errors here, unlike integers: they
// become infinity or a signed zero. A bad value drops its line, but when the line end itself cuts
// the value short, as in "1e\n9", no second line may be dropped, so the 9 has to remain.
TEST(FreeFormReal, FormsAndBadValues) {
  // clang-format off
  const Case cases[] = {
  // input              kinds values       outcome message   line next   what
    {"1.5D3\n",         "r",  "1500",      kOk,    "",       0, "<end>", "D exponent"},
    {"1.5d+3\n",        "r",  "1500",      kOk,    "",       0, "<end>", "lower-case d with a sign"},
    {"1.5E-3\n",        "r",  "0.0015",    kOk,    "",       0, "<end>", "E exponent"},
    {"2.5-1\n",         "r",  "0.25",      kOk,    "",       0, "<end>", "an exponent written as a sign"},
    {"1+5\n",           "r",  "100000",    kOk,    "",       0, "<end>", "a plus-sign exponent"},
    {".5\n",            "r",  "0.5",       kOk,    "",       0, "<end>", "no digit before the point"},
    {"5.\n",            "r",  "5",         kOk,    "",       0, "<end>", "no digit after the point"},
    {".\n",             "r",  "0",         kOk,    "",       0, "<end>", "a lone decimal point"},
    {"-.\n",            "r",  "-0",        kOk,    "",       0, "<end>", "a lone decimal point with a sign"},
    {"+.e5\n",          "r",  "0",         kOk,    "",       0, "<end>", "a lone decimal point with an exponent"},
    {"00000.00001e5\n", "r",  "1",         kOk,    "",       0, "<end>", "leading zeros on both sides of the point"},
    {"1e400\n",         "r",  "inf",       kOk,    "",       0, "<end>", "overflow gives infinity"},
    {"-1e400\n",        "r",  "-inf",      kOk,    "",       0, "<end>", "overflow keeps its sign"},
    {"1e-400\n",        "r",  "0",         kOk,    "",       0, "<end>", "underflow gives zero"},
    {"-1e-400\n",       "r",  "-0",        kOk,    "",       0, "<end>", "underflow keeps its sign"},
    {"-Infinity\n",     "r",  "-inf",      kOk,    "",       0, "<end>", "infinity spelt out"},
    {"iNf\n",           "r",  "inf",       kOk,    "",       0, "<end>", "inf in mixed case"},
    {"nan\n",           "r",  "nan",       kOk,    "",       0, "<end>", "not a number"},
    {"+NaN,\n",         "r",  "nan",       kOk,    "",       0, "<end>", "not a number with a sign"},
    {"1e\n9\n",         "r",  "=",         kError, kBadReal, 1, "9",     "an exponent letter without digits"},
    {"1.2.3\n9\n",      "r",  "=",         kError, kBadReal, 1, "9",     "a second decimal point"},
    {"1e+\n9\n",        "r",  "=",         kError, kBadReal, 1, "9",     "an exponent sign without digits"},
    {"2.5+\n9\n",       "r",  "=",         kError, kBadReal, 1, "9",     "a sign exponent without digits"},
    {"+\n9\n",          "r",  "=",         kError, kBadReal, 1, "9",     "a sign alone"},
    {"e5\n9\n",         "r",  "=",         kError, kBadReal, 1, "9",     "an exponent without a mantissa"},
    {"1e5.0\n9\n",      "r",  "=",         kError, kBadReal, 1, "9",     "a point in the exponent"},
    {"infinit\n9\n",    "r",  "=",         kError, kBadReal, 1, "9",     "infinity cut short"},
    {"nanx\n9\n",       "r",  "=",         kError, kBadReal, 1, "9",     "letters after nan"},
    {"0x10\n9\n",       "r",  "=",         kError, kBadReal, 1, "9",     "no hexadecimal"},
    {"1.5*2\n9\n",      "r",  "=",         kError, kBadReal, 1, "9",     "a repeat count has no decimal point"},
    {"2*3*4\n9\n",      "rr", "=|=",       kError, kBadReal, 1, "9",     "one repeat count per value"},
    {"abc\n",           "r",  "=",         kError, kBadReal, 1, "<end>", "a word"},
    {"+",               "r",  "=",         kError, kBadReal, 1, "<end>", "a sign alone on a last line without its line end"},
    {"0000000000000000000002*5\n", "rr", "5|5", kOk, "",    0, "<end>", "a repeat count with leading zeros"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(FreeFormReal, RoundsCorrectly) {
  // clang-format off
  const Case cases[] = {
  // input                                        kinds values                     outcome message line next what
    {"0.1\n",                                     "r", "0.10000000000000001",      kOk, "", 0, "<end>", "the nearest double to a tenth"},
    {"9007199254740993\n",                        "r", "9007199254740992",         kOk, "", 0, "<end>", "a tie goes to the even neighbour, down"},
    {"9007199254740995\n",                        "r", "9007199254740996",         kOk, "", 0, "<end>", "a tie goes to the even neighbour, up"},
    {"9007199254740993.000000000000000000001\n",  "r", "9007199254740994",         kOk, "", 0, "<end>", "just above a tie"},
    {"123456789012345678901234567890\n",          "r", "1.2345678901234568e+29",   kOk, "", 0, "<end>", "more digits than a double holds"},
    {"1.7976931348623157e308\n",                  "r", "1.7976931348623157e+308",  kOk, "", 0, "<end>", "the largest double"},
    {"1.7976931348623159e308\n",                  "r", "inf",                      kOk, "", 0, "<end>", "past the largest double's rounding range"},
    {"4.9e-324\n",                                "r", "4.9406564584124654e-324",  kOk, "", 0, "<end>", "the smallest subnormal"},
    {"2.4703282292062328e-324\n",                 "r", "4.9406564584124654e-324",  kOk, "", 0, "<end>", "just above half the smallest subnormal"},
    {"2.4703282292062327e-324\n",                 "r", "0",                        kOk, "", 0, "<end>", "just below half the smallest subnormal"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// A repeated text is kept in full and cut for each item by itself, so "2*ABCDEFGHIJ" gives "ABC"
// to the 3-character item and "ABCDEFGH" to the next. In the UTF-8 rows "ABCDEFG" fills 7 bytes
// and the 2-byte character would take bytes 8 and 9, so it is left out and a blank fills byte 8.
// With \xc9 followed by X there is no such character, and the byte stays. In new rows no hex digit
// may directly follow a \x escape, as it would become part of that escape.
TEST(FreeFormText, QuotedUnquotedAndRepeated) {
  // clang-format off
  const Case cases[] = {
  // input                  kinds   values                  outcome message                            line next      what
    {"'ST A' 1 2 3\n",      "trrr", "ST A    |1|2|3",       kOk,    "",                                0, "<end>",    "a quoted name with a blank"},
    {"STATION12 1 2 3\n",   "trrr", "STATION1|1|2|3",       kOk,    "",                                0, "<end>",    "a long name keeps its first characters"},
    {"A/B 1 2 3\n9\n",      "trrr", "A       |=|=|=",       kOk,    "",                                0, "9",        "a slash ends an unquoted text and the list"},
    {"STA;1;2;3\n",         "trrr", "STA     |1|2|3",       kOk,    "",                                0, "<end>",    "semicolons in a record"},
    {"STA,1,2,3\n",         "trrr", "STA     |1|2|3",       kOk,    "",                                0, "<end>",    "commas in a record"},
    {"12*AB 1 2 3\n",       "trrr", "AB      |=|=|=",       kError, "Read type CHARACTER where REAL was expected for item 2", 1, " 2 3", "a repeated text for a real item"},
    {"12AB 5\n",            "tr",   "12AB    |5",           kOk,    "",                                0, "<end>",    "digits may start a text"},
    {"0*AB\n",              "t",    "=",                    kError, "Zero repeat count in item 1 of list input", 1, "AB", "zero repeat of a text"},
    {"'It''s' x\n",         "t",    "It's    ",             kOk,    "",                                0, "<end>",    "a doubled quote"},
    {"\"say 'hi'\"\n",      "t",    "say 'hi'",             kOk,    "",                                0, "<end>",    "the other quote is ordinary"},
    {"'a,b;c/d' 1\n",       "tr",   "a,b;c/d |1",           kOk,    "",                                0, "<end>",    "separators inside quotes"},
    {"'AB'C 1\n9\n",        "tr",   "=|=",                  kError, "Invalid string input in item 1",  1, " 1",       "a letter after the closing quote"},
    {"'AB'!x\n",            "tt",   "AB      |!x      ",    kOk,    "",                                0, "<end>",    "an exclamation mark starts the next value"},
    {"'A\nB' 1\n",          "tr",   "AB      |1",           kOk,    "",                                0, "<end>",    "a quoted text goes on over a line end"},
    {"'A\r\nB' 1\n",        "tr",   "AB      |1",           kOk,    "",                                0, "<end>",    "CR and LF inside quotes are dropped"},
    {"'' 5\n",              "tr",   "        |5",           kOk,    "",                                0, "<end>",    "an empty quoted text"},
    {"ab'cd 1\n",           "tr",   "ab'cd   |1",           kOk,    "",                                0, "<end>",    "a quote inside an unquoted text"},
    {"2*ABCDEFGHIJ\n",      "ct",   "ABC|ABCDEFGH",         kOk,    "",                                0, "<end>",    "a repeated text fills a longer item in full"},
    {"2*'Q' 2*\n",          "tttt", "Q       |Q       |=|=",kOk,    "",                                0, "<end>",    "repeated text and repeated null"},
    {"'open\n",             "t",    "=",                    kEnd,   "End of file",                     2, "<end>",    "a quote left open at the end"},
    // A long name in UTF-8 is cut where a character begins, then padded.
    {"ABCDEFG\xc3\x89 1\n",   "tr",   "ABCDEFG |1",           kOk,    "",                                0, "<end>",    "a 2-byte character across the 8th byte"},
    {"'ABCDEF\xe2\x82\xac'\n", "t",  "ABCDEF  ",             kOk,    "",                                0, "<end>",    "a 3-byte character across, quoted"},
    {"\xc3\x89\xc3\x89\xc3\x89\xc3\x89\xc3\x89\n", "t", "\xc3\x89\xc3\x89\xc3\x89\xc3\x89", kOk, "", 0, "<end>", "characters that end at the 8th byte"},
    {"1234567\xf0\x9f\x98\x80 1\n", "tr", "1234567 |1",    kOk,    "",                                0, "<end>",    "a 4-byte character after digits"},
    {"ABCDEFG\xc9X 1\n",      "tr",   "ABCDEFG\xc9|1",        kOk,    "",                                0, "<end>",    "not UTF-8: cut at 8 bytes"},
    {"ABCDEFGH\xc3 1\n",      "tr",   "ABCDEFGH|1",           kOk,    "",                                0, "<end>",    "not UTF-8 past the 8th byte: cut at 8 bytes"},
    {"2*ABCDEFG\xc3\x89\n",   "ct",   "ABC|ABCDEFG ",         kOk,    "",                                0, "<end>",    "a repeated UTF-8 text cut for each item"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// What a read took on trust, each kind at the line where it was first met:
// slips in a data file that its reading rules let through.
TEST(FreeFormNotes, WhatARecordTookOnTrust) {
  struct NotesCase {
    const char* input;
    const char* kinds;
    // The line whose end was passed with items still open, not the line where the next value was
    // found: "2.5 45.25\n\n3.5 46 100" gives 1, not 3. Empty lines ahead of the first value do not
    // count.
    std::uint64_t ran_on;
    // The line where an item first kept its old value, through an empty field, a repeated null or
    // a slash that came before the list was filled.
    std::uint64_t kept;
    // The line where a text first lost characters because it was longer than its item.
    std::uint64_t cut;
    const char* what;
  };
  // clang-format off
  const NotesCase cases[] = {
  // input                                 kinds       ran_on kept cut  what
    {"PT2 700000 5000000 100\n",           "trrr",     0,     0,   0,   "a whole record on one line"},
    {"\n\nPT2 700000 5000000 100\n",       "trrr",     0,     0,   0,   "empty lines before a record"},
    {"PT2 700000 5000000 100 7\n",         "trrr",     0,     0,   0,   "a value left over"},
    {"2.5 45.25\n\n3.5 46 100\n",          "rrr",      1,     0,   0,   "a missing value taken from a later line"},
    {"PT2\n700000\n5000000\n100\n",         "trrr",     1,     0,   0,   "one value per line: the first line end counts"},
    {"PT2,710000,,120\n",                  "trrr",     0,     1,   0,   "an empty field"},
    {"PT2 710000 / 120\n",                 "trrr",     0,     1,   0,   "a slash between values"},
    {"BM/12 2 30 0\n",                     "tiir",     0,     1,   0,   "a slash in a name"},
    {",5 6 7\n",                           "rrr",      0,     1,   0,   "an empty first field"},
    {"P 2*\n",                             "trr",      0,     1,   0,   "a repeated null"},
    {"STATION12 1 2 3\n",                  "trrr",     0,     0,   1,   "a name over 8 characters"},
    {"'STATION 12' 1 2 3\n",               "trrr",     0,     0,   1,   "a quoted name over 8 characters"},
    {"STATION12 1\n2,,\n",                 "trrr",     1,     2,   1,   "all three, each at its own line"},
  };
  // clang-format on
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputBuffer in;
    in.attach_text(c.input);
    Destinations dest(c.kinds);
    ReadFailure failure;
    // The slips do not change the outcome: each of these reads succeeds, and the notes are the
    // only sign of them.
    EXPECT_EQ(read_free_form(in, dest.items(), failure), kOk);
    // All three are compared in every row, so a slip that is noted under the wrong kind fails
    // twice, once where it is missing and once where it appears.
    EXPECT_EQ(failure.notes.ran_on, c.ran_on);
    EXPECT_EQ(failure.notes.kept, c.kept);
    EXPECT_EQ(failure.notes.cut, c.cut);
  }
}

// The two reads share one ReadFailure on purpose. The first record has a name of 9 characters and
// an empty field, the second has neither, so anything noted after the second read must be left
// over from the first.
TEST(FreeFormNotes, ANewReadForgetsTheLastOnesNotes) {
  InputBuffer in;
  in.attach_text("STATION12,,2 3\nPT2 1 2 3\n");
  Destinations first("trrr");
  ReadFailure failure;
  // Fatal on failure, because the second read relies on this one having stopped exactly at the
  // start of the second line.
  ASSERT_EQ(read_free_form(in, first.items(), failure), kOk);
  // Without this the last check would also pass if notes were not recorded at all.
  EXPECT_TRUE(failure.notes.any());
  Destinations second("trrr");
  ASSERT_EQ(read_free_form(in, second.items(), failure), kOk);
  EXPECT_FALSE(failure.notes.any());
}

// The end of input may close a value, so "B 4 5 6" is ok without a line end. With a 7 behind it
// the same four items are filled, yet the outcome is end, because the search for the line end runs
// out of input. A caller therefore cannot tell from the outcome alone whether its items were set.
// The line reported is the one on which the end was met: after "1\n2\n3\n" three line ends have
// been read, which makes it 4.
TEST(FreeFormEnd, EndOfInputAndTheEndRule) {
  // clang-format off
  const Case cases[] = {
  // input           kinds   values            outcome message        line next     what
    {"",             "i",    "=",              kEnd,   "End of file", 1, "<end>",   "an empty input"},
    {"\n\n\n",       "i",    "=",              kEnd,   "End of file", 4, "<end>",   "empty lines, then the end"},
    {"B 4 5 6",      "trrr", "B       |4|5|6", kOk,    "",            0, "<end>",   "a last line without its line end"},
    {"B 4 5 6 7",    "trrr", "B       |4|5|6", kEnd,   "End of file", 1, "<end>",   "dropping the rest of the last line meets the end"},
    {"1 2",          "rrr",  "1|2|=",          kEnd,   "End of file", 1, "<end>",   "too few values"},
    {"1 2\n3 x\n",   "rrrr", "1|2|3|=",        kError, "Bad real number in item 4 of list input", 2, "<end>", "the line of a bad value"},
    {"1\n2\n3\n",    "rrrr", "1|2|3|=",        kEnd,   "End of file", 4, "<end>",   "the line of the end"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace textio
