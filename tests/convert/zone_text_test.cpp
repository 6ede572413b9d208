#include "convert/zone_text.h"

#include <gtest/gtest.h>

namespace convert {
namespace {

TEST(ZoneText, HemispheresAndBandsInEitherCase) {
  struct Case {
    const char* text;
    const char* reason;  // nullptr: read
    std::int32_t number;
    bool south;
    char band;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"31n",  nullptr, 31, false, 0,   "hemisphere north"},
      {"31N",  nullptr, 31, false, 0,   "N is the hemisphere, not band N"},
      {"19s",  nullptr, 19, true,  0,   "hemisphere south"},
      {"31S",  nullptr, 31, true,  0,   "S is the hemisphere, not band S"},
      {"31T",  nullptr, 31, false, 'T', "band T is north"},
      {"31t",  nullptr, 31, false, 'T', "band in lower case"},
      {"31K",  nullptr, 31, true,  'K', "band K is south"},
      {"5M",   nullptr, 5,  true,  'M', "last band south of the equator"},
      {"5P",   nullptr, 5,  false, 'P', "first band north of it"},
      {"60X",  nullptr, 60, false, 'X', "northmost band"},
      {"1C",   nullptr, 1,  true,  'C', "southmost band"},
      {"99T",  nullptr, 99, false, 'T', "number checked elsewhere"},
      {"31I",  "not a zone (31n, 31s)", 0, false, 0, "no band I"},
      {"31O",  "not a zone (31n, 31s)", 0, false, 0, "no band O"},
      {"31Z",  "a polar band has no UTM zone", 0, false, 0, "polar band"},
      {"31A",  "a polar band has no UTM zone", 0, false, 0, "south polar band"},
      {"T31",  "not a zone (31n, 31s)", 0, false, 0, "letter first"},
      {"31",   "not a zone (31n, 31s)", 0, false, 0, "no letter"},
      {"311T", "not a zone (31n, 31s)", 0, false, 0, "three digits"},
      {"3 T",  "not a zone (31n, 31s)", 0, false, 0, "blank inside"},
      {"",     "not a zone (31n, 31s)", 0, false, 0, "empty"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneText z;
    const Reason r = read_zone_text(c.text, z);
    if (c.reason != nullptr) {
      ASSERT_NE(r, nullptr);
      EXPECT_STREQ(r, c.reason);
      continue;
    }
    ASSERT_EQ(r, nullptr);
    EXPECT_EQ(z.number, c.number);
    EXPECT_EQ(z.south, c.south);
    EXPECT_EQ(z.band, c.band);
  }
}

TEST(ZoneText, BandHoldsItsLatitudesWithHalfABandOfSlack) {
  struct Case {
    char band;
    double lat;
    bool holds;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {'T', 45.25,   true,  "inside T (40-48)"},
      {'T', 36.0,    true,  "half a band south of T"},
      {'T', 35.999,  false, "beyond the slack south"},
      {'T', 52.0,    true,  "half a band north of T"},
      {'T', 52.001,  false, "beyond the slack north"},
      {'U', 45.25,   true,  "a station near the T-U edge may say U"},
      {'K', -20.0,   true,  "K is 24-16 south"},
      {'K', 45.0,    false, "K for a northern station"},
      {'X', 84.0,    true,  "X runs to 84"},
      {'X', 90.0,    true,  "X's slack is half of its 12 degrees"},
      {'X', 65.999,  false, "beyond X's slack south"},
      {'C', -84.0,   true,  "C's slack south"},
      {'t', 45.0,    true,  "lower case"},
      {'I', 45.0,    false, "not a band"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(band_holds(c.band, c.lat), c.holds);
  }
}

}  // namespace
}  // namespace convert
