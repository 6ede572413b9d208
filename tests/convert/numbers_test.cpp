/*
 * Checks how text becomes numbers: reals, whole degrees, and the test of whether a field looks
 * like a number at all. Both readers return nullptr on success, with the value in an argument, or
 * else a short reason as text. looks_numeric() is the looser check: it accepts "+" and "-x", which
 * are no numbers, so a field can pass it and still be refused when read. Doubles are compared bit
 * for bit, with table values or with what strtod gives.
 */
#include "convert/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace convert {
namespace {

TEST(ReadReal, PlainDecimalsReadExactlyAndEverythingElseIsRefused) {
  struct Case {
    const char* text;
    const char* reason;  // nullptr: read as `value`
    double value;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"500000",        nullptr,        500000.0,  "whole"},
      {"+1.5",          nullptr,        1.5,       "plus sign"},
      {"-0",            nullptr,        -0.0,      "negative zero keeps its sign"},
      {".5",            nullptr,        0.5,       "no digit before the point"},
      {"5.",            nullptr,        5.0,       "no digit after the point"},
      {"-1E+1",         nullptr,        -10.0,     "exponent with sign"},
      {"0.1",           nullptr,        0.1,       "the double nearest to 0.1"},
      {"9007199254740993", nullptr,     9007199254740992.0, "2^53 + 1 ties to even"},
      {"1e-400",        nullptr,        0.0,       "underflow rounds to zero"},
      {"4.9e-324",      nullptr,        4.9e-324,  "least subnormal"},
      {"1e999",         "not finite",   0.0,       "overflow"},
      {"inf",           "not finite",   0.0,       "infinity spelled out"},
      {"-Infinity",     "not finite",   0.0,       "infinity in full, signed"},
      {"nan",           "not finite",   0.0,       "NaN spelled out"},
      {"+NaN",          "not finite",   0.0,       "NaN in mixed case, signed"},
      {"infinite",      "not a number", 0.0,       "not a spelling of infinity"},
      {"nan(1)",        "not a number", 0.0,       "NaN with a payload"},
      {"0x10",          "not a number", 0.0,       "hexadecimal"},
      {"1,5",           "not a number", 0.0,       "decimal comma"},
      {"+-1",           "not a number", 0.0,       "two signs"},
      {"1e",            "not a number", 0.0,       "exponent without digits"},
      {".",             "not a number", 0.0,       "point alone"},
      {"",              "not a number", 0.0,       "empty"},
      {"3O",            "not a number", 0.0,       "letter O for zero"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A value no row expects, so a read that reports success without storing anything fails.
    double value = 123.0;
    const Reason r = read_real(c.text, value);
    if (c.reason == nullptr) {
      ASSERT_EQ(r, nullptr);
      // As doubles, -0.0 and 0.0 compare equal; their bits differ, so the sign of "-0" is checked
      // too.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
                std::bit_cast<std::uint64_t>(c.value));
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_STREQ(r, c.reason);
    }
  }
}

// Decimals of up to 15 digits take a quick path (one division of exact
// doubles); the library's correctly rounded reading is its twin.
TEST(ReadReal, QuickDecimalsAsTheLibraryReadsThem) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 200000; ++i) {
    // One to 15 digits: the largest, 999999999999999, is below 2^53, and powers of ten up to 10^15
    // are exact doubles as well, so a single division rounds just once.
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string text;
    for (int k = 0; k < digits; ++k) {
      text += static_cast<char>('0' + random() % 10);
    }
    // Runs from 0 to digits inclusive: with "123", 0 gives ".123" and 3 gives "123.".
    const auto point = static_cast<std::size_t>(random() % (digits + 1));
    text.insert(point, ".");
    if (random() % 2 == 0) text.insert(0, "-");
    double ours = 0.0;
    ASSERT_EQ(read_real(text, ours), nullptr) << text;
    const double theirs = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ours),
              std::bit_cast<std::uint64_t>(theirs))
        << text;
  }
}

// A field that looks like a number is a value of the station, which must
// read; any other may begin the rest fields, a note.
TEST(LooksNumeric, SignsDigitsPointsAndNonFiniteSpellings) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // clang-format off
  const Case cases[] = {
      {"5", true}, {"-x", true}, {"+", true}, {".5", true}, {"inf", true},
      {"INFINITY", true}, {"NaN", true}, {"-inf", true},
      {"", false}, {"pillar", false}, {"nanometres", false}, {"info", false},
      {"in", false}, {"#1", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A sign in front is enough, as in "-x", while the spellings of infinity and NaN must be whole
    // words: "nanometres" and "info" stay notes.
    EXPECT_EQ(looks_numeric(c.text), c.numeric);
  }
}

// An integer has no negative zero, so the minus comes back separately; without it an angle of -0
// degrees 30 minutes would turn positive.
TEST(ReadWhole, SignedDegreesKeepATypedMinusOnZero) {
  std::int32_t v = 7;
  bool minus = false;
  ASSERT_EQ(read_whole("-0", v, minus), nullptr);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(minus);
  // minus is still true from the call before, so this also shows that read_whole() clears it.
  ASSERT_EQ(read_whole("+45", v, minus), nullptr);
  EXPECT_EQ(v, 45);
  EXPECT_FALSE(minus);
  EXPECT_STREQ(read_whole("2.5", v, minus), "not a whole number");
  // Ten digits are refused although 1234567890 would fit in a signed 32-bit integer, which reaches
  // 2147483647.
  EXPECT_STREQ(read_whole("1234567890", v, minus), "not a whole number");
  EXPECT_STREQ(read_whole("-", v, minus), "not a whole number");
}

}  // namespace
}  // namespace convert
