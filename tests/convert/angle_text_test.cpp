/*
 * Checks read_angle_text from both sides: spellings it accepts, with the angle and axis they
 * yield, and spellings it refuses, with the exact reason. A null return means the AngleText was
 * filled; any other return is the reason text. Most expected grads are built by the forms
 * functions instead of being written as literals, which ties each spelling to the arithmetic of
 * plain numeric input.
 */
#include "convert/angle_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "forms/angles.h"

namespace convert {
namespace {

// Comparing the bits is stricter than comparing doubles: 0.0 and -0.0 are equal as doubles but
// differ here, and a difference in the last place is not forgiven.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// What the three-field input "d m s" gives, the bits every spelling of the
// same angle must give.
double typed_dms(std::int32_t d, bool minus, std::int32_t m, double s) {
  std::int32_t sign = 0;
  // The minus travels as its own flag because the integer 0 cannot carry a sign: "-0:30:00" is d =
  // 0 with minus true, and must give -0.5 degrees.
  return forms::dms_join(d, minus, m, s, sign);
}

// Each row is one spelling with the grads, degrees and axis it must give. The letter s is the
// delicate one: in "45d30m10s" it marks seconds and leaves the axis open, while in "33.5S" it is
// the southern hemisphere and makes the angle negative.
TEST(AngleText, SpellingsGiveTheBitsOfTheirPlainInput) {
  struct Case {
    const char* text;
    double grads;
    double degrees;
    // A hemisphere letter settles the axis, N or S for latitude and E or W for longitude; without
    // a letter it stays Axis::any.
    Axis axis;
    const char* what;
  };
  const double dome = typed_dms(48, false, 51, 29.6);
  // The order of operations matters, since the result is compared bit by bit: 29.6 / 60 is added
  // to 51, that sum is divided by 60 and added to 48, about 48.858222. An equal formula in another
  // order could round differently.
  const double dome_deg = 48.0 + (51 + 29.6 / 60) / 60;
  const double west = typed_dms(2, true, 18, 30.0);
  // The sign goes on after the parts are summed: 2 + 18.5 / 60 is about 2.308333 and becomes
  // -2.308333. Negating only the degrees would give about -1.69.
  const double west_deg = -(2.0 + (18 + 30.0 / 60) / 60);
  // clang-format off
  const Case cases[] = {
      {"45.5N",           forms::from_decimal_degrees(45.5), 45.5, Axis::latitude, "letter after"},
      {"N45.5",           forms::from_decimal_degrees(45.5), 45.5, Axis::latitude, "letter before"},
      {"2.3e",            forms::from_decimal_degrees(2.3),  2.3,  Axis::longitude, "lower-case east"},
      {"W 2.3",           forms::from_decimal_degrees(-2.3), -2.3, Axis::longitude, "west with a blank"},
      {"33.5S",           forms::from_decimal_degrees(-33.5), -33.5, Axis::latitude, "south is negative"},
      {"2.9999999E",      forms::from_decimal_degrees(2.9999999), 2.9999999, Axis::longitude, "digits kept exactly"},
      {"-2.5",            forms::from_decimal_degrees(-2.5), -2.5, Axis::any, "plain decimal with sign"},
      {"45.5\u00b0",      forms::from_decimal_degrees(45.5), 45.5, Axis::any, "decimal with a degree sign"},
      {"48\u00b051\u203229.6\u2033N", dome, dome_deg, Axis::latitude, "prime and double prime"},
      {"48\u00b051'29.6\"N",  dome, dome_deg, Axis::latitude, "apostrophe and quote"},
      {"48\u00b051\u201929.6\u201dN", dome, dome_deg, Axis::latitude, "typographic quotes"},
      {"48\u00b051'29.6''N",  dome, dome_deg, Axis::latitude, "two apostrophes for seconds"},
      {"48d51m29.6sN",    dome, dome_deg, Axis::latitude, "d m s letters, then N"},
      {"48 51 29.6 N",    dome, dome_deg, Axis::latitude, "blanks between the parts"},
      {"N 48\u00b0 51' 29.6\"", dome, dome_deg, Axis::latitude, "letter before, blanks after marks"},
      {"48:51:29.6N",     dome, dome_deg, Axis::latitude, "colon form with a letter"},
      {"48:51:29.6",      dome, dome_deg, Axis::any, "colon form"},
      {"2\u00b018'30\"W", west, west_deg, Axis::longitude, "west degrees, minutes, seconds"},
      {"-2:18:30",        west, west_deg, Axis::any, "negative colon form"},
      {"-0:30:00",        typed_dms(0, true, 30, 0.0), -0.5, Axis::any, "-0 keeps its sign"},
      {"45d30m10s",       typed_dms(45, false, 30, 10.0), 45.0 + (30 + 10.0 / 60) / 60, Axis::any, "lower-case s is seconds"},
      {"45\u00b030'",     typed_dms(45, false, 30, 0.0), 45.5, Axis::any, "degrees and minutes"},
      {"45 30 60",        typed_dms(45, false, 30, 60.0), 45.0 + (30 + 1.0) / 60, Axis::any, "60 seconds allowed"},
      {"45\u00baN",       forms::from_decimal_degrees(45.0), 45.0, Axis::latitude, "ordinal sign for degrees"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AngleText a;
    // A refusal ends the whole test here, as the fields compared below would mean nothing; the
    // trace names the row.
    ASSERT_EQ(read_angle_text(c.text, a), nullptr);
    EXPECT_EQ(bits(a.grads), bits(c.grads));
    EXPECT_EQ(bits(a.degrees), bits(c.degrees));
    EXPECT_EQ(a.axis, c.axis);
  }
}

TEST(AngleText, DecimalMinutesFollowTheSameSteps) {
  AngleText a;
  ASSERT_EQ(read_angle_text("45\u00b030.5'N", a), nullptr);
  EXPECT_EQ(a.axis, Axis::latitude);
  // 30.5 minutes are 0.508333 degrees, so the angle is about 45.508333. This test allows a few
  // units in the last place, because the grads below are converted back to degrees and may pick up
  // rounding on the way.
  EXPECT_DOUBLE_EQ(a.degrees, 45.0 + 30.5 / 60);
  EXPECT_DOUBLE_EQ(forms::to_decimal_degrees(a.grads), 45.0 + 30.5 / 60);
}

// The rows sit close to accepted spellings. 60 seconds pass in the table above while 60.5 do not,
// and degrees with minutes pass while degrees with seconds alone are refused, since a part in the
// middle is missing. Reasons are compared as whole texts, so rewording one in the reader means
// changing it here too.
TEST(AngleText, Refusals) {
  struct Case {
    const char* text;
    const char* reason;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"-45.5N",         "a sign and a hemisphere letter", "sign and letter"},
      {"N45.5S",         "two hemisphere letters",        "two letters"},
      {"45 61 0",        "minutes outside 0-60",          "minutes too large"},
      {"45 30 60.5",     "seconds outside 0-60",          "seconds too large"},
      {"45.5 30 10",     "degrees before minutes must be whole", "fraction before minutes"},
      {"45 30.5 10",     "minutes before seconds must be whole", "fraction before seconds"},
      {"45'30\u00b0",    "a part of the angle is missing", "minutes mark first"},
      {"45\u00b010\"",   "a part of the angle is missing", "minutes skipped"},
      {"45\u00b030'10'", "parts of the angle out of order", "minutes twice"},
      {"45 30 10 5",     "not an angle",                  "four parts"},
      {"45.5X",          "not an angle",                  "not a hemisphere"},
      {"1e5",            "not an angle",                  "no exponent in a spelling"},
      {"1.2.3N",         "not a number",                  "two points"},
      {"N",              "not an angle",                  "letter alone"},
      {"",               "not an angle",                  "empty"},
      {"\u00b0",         "not an angle",                  "mark alone"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AngleText a;
    const Reason r = read_angle_text(c.text, a);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r, c.reason);
  }
}

}  // namespace
}  // namespace convert
