/*
 * Checks the conversion between grid coordinates and MGRS strings in both directions. Strings are
 * tested by projecting a latitude and longitude with the exact forward routine in its standard
 * zone, then passing easting, northing and latitude on to be written. Reading is tested on its own
 * against fixed coordinates, and a sweep over the globe then joins the two. Refusals are told
 * apart by outcome: coordinates off the grid, or something that is no MGRS reference.
 */
#include "globe/mgrs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "globe/exact.h"

namespace {

TEST(ToMgrs, GeoConvertStrings) {
  struct Case {
    double lat;
    double lon;
    // Digits per coordinate, not in all: 5 gives ten figures and 1 m squares, 0 leaves just the
    // letters of the 100 km square.
    std::int32_t digits;
    const char* mgrs;
    const char* what;
  };
  // `GeoConvert -m -p (digits - 5)` of geographiclib-tools 2.1.2.
  // clang-format off
  const Case cases[] = {
      // lat      lon     digits  reference
      {60.39,     5.32,    5, "32VKN9723000510",            "Bergen, 32V"},
      {60.39,     5.32,    0, "32VKN",                      "the 100 km square alone"},
      {60.39,     5.32,    1, "32VKN90",                    "10 km"},
      {60.39,     5.32,   11, "32VKN9723022020900510175253", "micrometres, truncated"},
      {90.0,      0.0,     5, "ZAH0000000000",              "north pole"},
      {-90.0,     0.0,     5, "BAN0000000000",              "south pole"},
      {-80.0001, 10.0,    11, "BBY9325999469396031894362",  "UPS south, micrometres"},
      {84.0,      0.0,     5, "ZAA0000033272",              "84 north"},
      {83.9999,  10.0,     5, "33XVP4172030613",            "top of band X"},
      {-80.0,    10.0,     5, "32CNS1938418247",            "bottom of band C"},
      {55.9999,   3.5,     5, "31UEC3118306181",            "band U below Norway"},
      {64.0,      3.5,     5, "31WEL2445597110",            "band W above Norway"},
      {72.0,      8.9999,  5, "31XGV0663399233",            "Svalbard 31X"},
      {78.0,     21.0,     5, "35XLG6097365496",            "Svalbard 35X"},
      {0.0,     180.0,     5, "01NAA6602100000",            "antimeridian"},
      {0.0,       3.0,     5, "31NEA0000000000",            "equator, central meridian"},
      {40.7,    -74.0,     5, "18TWL8448205935",            "New York"},
  };
  // clang-format on
  std::string text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The equator counts as north, since 0.0 < 0.0 is false; hence band N in the antimeridian
    // case.
    const globe::Zone zone{globe::standard_zone(c.lat, c.lon), c.lat < 0.0};
    globe::Grid g;
    globe::forward(c.lat, c.lon, zone, g);
    // ASSERT ends the test on a failure, so the text, shared by all cases, is not compared after a
    // call that gave no reference.
    ASSERT_EQ(
        globe::to_mgrs(zone, g.easting, g.northing, c.lat, c.digits, text),
        globe::MgrsOutcome::ok);
    // Figures are cut, not rounded, so that the reference names the square holding the point:
    // Bergen's easting of 297230.220210 m to the micrometre appears as 97230220209.
    EXPECT_EQ(text, c.mgrs);
  }
}

// Each row spoils one argument and keeps the others plausible, so the outcome can be put down to
// it. Digits from 0 to 11 are the accepted range: 12 and -1 fall just outside.
TEST(ToMgrs, Refusals) {
  struct Case {
    globe::Zone zone;
    double easting;
    double northing;
    double lat;
    std::int32_t digits;
    globe::MgrsOutcome outcome;
    const char* what;
  };
  // NaN compares false with every bound, so a range check that looks only for values too low or
  // too high would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      {{31, false}, -3000000.0, 4500000.0, 40.7, 5, globe::MgrsOutcome::outside_grid, "New York forced into 31n"},
      {{31, false}, nan,        4500000.0, 40.7, 5, globe::MgrsOutcome::outside_grid, "no easting"},
      {{31, false}, 500000.0,   4500000.0, 40.7, 12, globe::MgrsOutcome::not_mgrs,    "12 digits"},
      {{31, false}, 500000.0,   4500000.0, 40.7, -1, globe::MgrsOutcome::not_mgrs,    "a grid zone is no reference"},
  };
  // clang-format on
  std::string text = "kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        globe::to_mgrs(c.zone, c.easting, c.northing, c.lat, c.digits, text),
        c.outcome);
  }
}

// Reading returns the centre of the square, half a side beyond its south-west corner: 5 digits add
// 0.5 m, 4 digits 5 m, and none 50 000 m, which takes 32VKN from 200 000 to 250 000 m east.
TEST(FromMgrs, CentreOfTheSquareAsGeoConvert) {
  struct Case {
    const char* mgrs;
    std::int32_t zone;
    bool south;
    double easting;
    double northing;
    std::int32_t digits;
    const char* what;
  };
  // `GeoConvert -u -p 3` of the same strings.
  // clang-format off
  const Case cases[] = {
      {"32VKN9723000510", 32, false, 297230.5,  6700510.5, 5, "1 m square"},
      {"32vkn97230005",   32, false, 297235.0,  6700055.0, 4, "lower case, 10 m"},
      {"32VKN",           32, false, 250000.0,  6750000.0, 0, "100 km square"},
      {"ZAH0000000000",    0, false, 2000000.5, 2000000.5, 5, "north pole"},
      {"BBY9325996031",    0, true,  2193259.5, 3096031.5, 5, "UPS south"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globe::Zone zone;
    double easting = 0.0;
    double northing = 0.0;
    // Starts at a count no case expects, so the 0 for 32VKN has to come from the call.
    std::int32_t digits = -1;
    ASSERT_EQ(globe::from_mgrs(c.mgrs, zone, easting, northing, digits),
              globe::MgrsOutcome::ok);
    EXPECT_EQ(zone.number, c.zone);
    EXPECT_EQ(zone.south, c.south);
    // Exact equality is fair here: these centres are multiples of 0.5 m, which a double holds
    // without rounding.
    EXPECT_EQ(easting, c.easting);
    EXPECT_EQ(northing, c.northing);
    EXPECT_EQ(digits, c.digits);
  }
}

TEST(FromMgrs, RefusesWhatIsNoReference) {
  struct Case {
    const char* text;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"",                                   "empty"},
      {"31U",                                "a grid zone names no square"},
      {"32VKN972300051",                     "odd count of digits"},
      {"61VKN9723000510",                    "zone 61"},
      {"32VIN9723000510",                    "I is no column letter"},
      {"32VKN97230005101234567890123456789", "longer than any reference"},
      {"hello",                              "a word"},
      {"32VKN 9723000510",                   "a blank inside"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globe::Zone zone;
    double easting = 0.0;
    double northing = 0.0;
    std::int32_t digits = 0;
    // Only the outcome is checked; what the output arguments hold after a refusal is left open.
    EXPECT_EQ(globe::from_mgrs(c.text, zone, easting, northing, digits),
              globe::MgrsOutcome::not_mgrs);
  }
}

// A reference written at 11 digits reads back within a micrometre, at
// every latitude from pole to pole, UPS included.
TEST(Mgrs, RoundTripAtEveryLatitude) {
  std::string text;
  // Steps of 0.5 are exact in binary, so the loop lands on the poles, the equator, and the UTM
  // limits at -80 and 84 themselves.
  for (double lat = -90.0; lat <= 90.0; lat += 0.5) {
    for (double lon = -180.0; lon < 180.0; lon += 7.3) {
      const globe::Zone zone{globe::standard_zone(lat, lon), lat < 0.0};
      globe::Grid g;
      globe::forward(lat, lon, zone, g);
      ASSERT_EQ(globe::to_mgrs(zone, g.easting, g.northing, lat, 11, text),
                globe::MgrsOutcome::ok)
          << lat << " " << lon;
      globe::Zone back;
      double easting = 0.0;
      double northing = 0.0;
      std::int32_t digits = 0;
      ASSERT_EQ(globe::from_mgrs(text, back, easting, northing, digits),
                globe::MgrsOutcome::ok)
          << text;
      EXPECT_EQ(back.number, zone.number) << text;
      EXPECT_EQ(back.south, zone.south) << text;
      // Cutting loses less than 1e-6 m and the centre adds back half of that, so the error is
      // about 0.5e-6 m at most; the rest of the tolerance covers rounding in the doubles.
      EXPECT_NEAR(easting, g.easting, 1e-6) << text;
      EXPECT_NEAR(northing, g.northing, 1e-6) << text;
    }
  }
}

}  // namespace
