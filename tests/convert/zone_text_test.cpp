/*
 * Checks in three tables how a UTM or UPS zone typed as text is split into number, hemisphere and
 * band, whether that number can be a zone, and whether a latitude suits a band. Reading and
 * judging are separate steps: 99T is read without complaint, and only the second step refuses it.
 * Both report through a Reason that is null on success and otherwise points to the message. The
 * band check stands apart and takes just a letter and a latitude.
 */
#include "convert/zone_text.h"

#include <gtest/gtest.h>

namespace convert {
namespace {

// N and S are taken as hemispheres and leave the band 0. Other accepted letters are kept as an
// upper case band, and the hemisphere follows from them: K and M give south, P and T north. A, B,
// Y and Z are read with number 0, while 31A and 31Z are refused as polar.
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
      {"0Z",   nullptr, 0,  false, 'Z', "UPS north, east half"},
      {"0y",   nullptr, 0,  false, 'Y', "UPS north, west half"},
      {"0A",   nullptr, 0,  true,  'A', "UPS south, west half"},
      {"00B",  nullptr, 0,  true,  'B', "UPS south, two digits"},
      {"0s",   nullptr, 0,  true,  0,   "UPS south by hemisphere"},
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
      // A refused row ends here, so its number, south and band are fillers, and nothing is asked
      // of z after a refusal.
      continue;
    }
    ASSERT_EQ(r, nullptr);
    EXPECT_EQ(z.number, c.number);
    EXPECT_EQ(z.south, c.south);
    EXPECT_EQ(z.band, c.band);
  }
}

// Numbers 1 to 60 are UTM zones and 0 stands for UPS. Zone 0 goes with a hemisphere or a polar
// band, so 0n and 0Z pass but 0T does not.
TEST(ZoneText, NumbersBeyondTheGridOrUpsWithAUtmBandAreNoZone) {
  struct Case {
    const char* text;
    const char* fault;  // nullptr: a zone
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"60X", nullptr,                              "last zone"},
      {"61n", "zone outside 1-60",                  "one past it"},
      {"99T", "zone outside 1-60",                  "far past it"},
      {"0n",  nullptr,                              "UPS by hemisphere"},
      {"0Z",  nullptr,                              "UPS by polar band"},
      {"0T",  "UPS zone 0 takes n, s, A, B, Y or Z", "UPS with a UTM band"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneText z;
    ASSERT_EQ(read_zone_text(c.text, z), nullptr);
    const Reason fault = zone_number_fault(z);
    if (c.fault == nullptr) {
      // The message is streamed only when the check fails, and then fault is not null.
      EXPECT_EQ(fault, nullptr) << fault;
    } else {
      ASSERT_NE(fault, nullptr);
      EXPECT_STREQ(fault, c.fault);
    }
  }
}

// The slack is half the band's own width and its ends count as inside. T spans 40 to 48, so 4
// degrees of slack make it 36 to 52; X spans 72 to 84, so 6 degrees make it 66 to 90. A polar band
// borrows its neighbour's slack: Y starts at 84 - 6 = 78, and B ends at -80 + 4 = -76.
TEST(ZoneText, BandHoldsItsLatitudesWithHalfABandOfSlack) {
  struct Case {
    char band;
    // Degrees, negative in the south.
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
      {'Z', 90.0,    true,  "Z at the north pole"},
      {'Y', 78.0,    true,  "Y with the slack of X next to it"},
      {'Y', 77.999,  false, "beyond it"},
      {'Z', -85.0,   false, "north polar band at the south"},
      {'A', -90.0,   true,  "A at the south pole"},
      {'B', -76.0,   true,  "B with the slack of C next to it"},
      {'B', -75.999, false, "beyond it"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(band_holds(c.band, c.lat), c.holds);
  }
}

}  // namespace
}  // namespace convert
