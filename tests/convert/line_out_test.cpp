// The filter writes numbers from the digits of the F field's fast path,
// without a field's blanks; its careful twin is the careful F field with
// the blanks taken off. The two must agree on every value and decimals.
#include "convert/line_out.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "textio/fields/field.h"
#include "utmgeo3d/angles.h"

namespace convert {
namespace {

// The careful twin: a wide careful F field, blanks dropped, and for no
// decimals the point the field ends in.
std::string careful(double x, int d) {
  char field[300];
  const std::size_t w = textio::format_f_careful(x, 200, d, field);
  std::string text(field, w);
  text.erase(0, text.find_first_not_of(' '));
  if (d == 0) text.pop_back();
  return text;
}

std::string quick(double x, int d, textio::FieldMemo& memo) {
  char out[512];  // the widest field and the 16 bytes a copy may reach
  LineOut line(out, memo);
  EXPECT_TRUE(line.real(x, d));
  return {out, line.size()};
}

TEST(LineOut, NumbersAsTheCarefulFieldWritesThem) {
  textio::FieldMemo memo;
  // clang-format off
  const double rows[] = {
      0.0, -0.0, 0.03125, -0.03125, 2.00005, 1.00015, 9.99996, 0.99996,
      99999.99996, 0.00004, -0.00004, 500000.0, 4982950.4, 6378137.0,
      1e15, 123456789012.5, 5e-324, 59.999996, 3.0 / 0.9, -184.4041739245,
  };
  // clang-format on
  for (const double x : rows) {
    for (int d = 0; d <= 17; ++d) {
      SCOPED_TRACE(::testing::Message() << x << " at " << d);
      ASSERT_EQ(quick(x, d, memo), careful(x, d));
    }
  }
  std::mt19937_64 random(19);
  for (int i = 0; i < 200000; ++i) {
    // Any magnitude the filter writes, and raw bit patterns.
    const double x =
        i % 2 == 0
            ? std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                         static_cast<int>(random() % 90) - 40)
            : std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    const int d = static_cast<int>(random() % 18);
    SCOPED_TRACE(::testing::Message() << std::hexfloat << x << " at " << d);
    const std::string c = careful(x, d);
    if (c.find('*') != std::string::npos) continue;  // beyond any field
    ASSERT_EQ(quick(x, d, memo), c);
  }
}

TEST(LineOut, DmsPadsMinutesAndSecondsAndSignsMinusZero) {
  textio::FieldMemo memo;
  char out[128];
  LineOut line(out, memo);
  ASSERT_TRUE(line.dms({0, 30, 0.0, true}, 5));
  line.put(' ');
  ASSERT_TRUE(line.dms({-179, 5, 9.999996, false}, 5));
  line.put(' ');
  ASSERT_TRUE(line.dms({45, 7, 30.553944, false}, 1));
  EXPECT_EQ(std::string(out, line.size()),
            "-0:30:00.00000 -179:05:10.00000 45:07:30.6");
}

std::string dms_text(const utmgeo3d::Dms& parts, int d) {
  textio::FieldMemo memo;
  char out[128];
  LineOut line(out, memo);
  EXPECT_TRUE(line.dms(parts, d));
  return {out, line.size()};
}

// Seconds that round to 60 at the decimals asked are the next minute, and
// 60 minutes the next degree; the sign stays with the angle.
TEST(LineOut, DmsCarriesSixtySecondsIntoTheMinuteAndTheDegree) {
  struct Case {
    utmgeo3d::Dms parts;
    int d;
    const char* text;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{44, 59, 59.999996, false},  5, "45:00:00.00000",   "into the minute and the degree"},
      {{44, 59, 59.999994, false},  5, "44:59:59.99999",   "just short: no carry"},
      {{44, 58, 59.999996, false},  5, "44:59:00.00000",   "into the minute only"},
      {{12, 0, 59.999999, false},   5, "12:01:00.00000",   "minute 0 to 1"},
      {{9, 59, 59.999999, false},   5, "10:00:00.00000",   "a carry that widens the degrees"},
      {{-9, 59, 59.999999, false},  5, "-10:00:00.00000",  "negative, widened"},
      {{-179, 59, 59.9999996, false}, 5, "-180:00:00.00000", "negative, three digits"},
      {{0, 59, 59.9999999, true},   5, "-1:00:00.00000",   "-0 carried to -1"},
      {{0, 29, 59.9999999, true},   5, "-0:30:00.00000",   "-0 stays -0"},
      {{0, 59, 59.96, false},       1, "1:00:00.0",        "one decimal (-p 0)"},
      {{0, 59, 59.95, false},       1, "1:00:00.0",        "just above a tie at one decimal"},
      {{0, 59, 59.94, false},       1, "0:59:59.9",        "below it"},
      {{179, 59, 59.99999999999999, false}, 13, "180:00:00.0000000000000", "13 decimals (-p 12)"},
      {{45, 0, 0.0, false},         5, "45:00:00.00000",   "a whole degree"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dms_text(c.parts, c.d), c.text);
  }
}

// Angles next to every whole minute of +-10 degrees, a few bits either
// side, as the filter splits them: at every precision the text shows
// minutes and seconds below 60 and reads back to the angle within half a
// unit of the last decimal of the seconds.
TEST(LineOut, DmsNearWholeMinutesReadsBackAtEveryPrecision) {
  for (int minute = -600; minute <= 600; ++minute) {
    const double whole = minute / 60.0;
    double angle = whole;
    for (int step = 0; step < 4; ++step) angle = std::nextafter(angle, -1e9);
    for (int step = 0; step < 9; ++step) {
      angle = std::nextafter(angle, 1e9);
      for (int d = 1; d <= 13; ++d) {
        const std::string t = dms_text(utmgeo3d::dms_from_degrees(angle), d);
        SCOPED_TRACE(::testing::Message()
                     << std::hexfloat << angle << " at " << d << ": " << t);
        const bool negative = t[0] == '-';
        const std::size_t first = t.find(':');
        const std::size_t second = t.find(':', first + 1);
        ASSERT_EQ(second, first + 3);
        const double degrees = std::stod(t.substr(negative, first - negative));
        const double minutes = std::stod(t.substr(first + 1, 2));
        const double seconds = std::stod(t.substr(second + 1));
        ASSERT_LT(minutes, 60.0);
        ASSERT_LT(seconds, 60.0);
        const double back = degrees + minutes / 60 + seconds / 3600;
        EXPECT_NEAR(back, std::fabs(angle),
                    (0.5 * std::pow(10.0, -d) + 1e-9) / 3600);
      }
    }
  }
}

}  // namespace
}  // namespace convert
