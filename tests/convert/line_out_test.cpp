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

}  // namespace
}  // namespace convert
