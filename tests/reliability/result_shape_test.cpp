// The result-file check that the fuzz target and the interrupted runs rely
// on: it must accept exactly the files a run can leave.
#include "result_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One station of each input type, as the conversions write them.
const std::string kUtmStation =
    "PT2     ;DEC;   5.54312346; 45.12515387; 100.0000\n"
    "PT2     ;DMS; 5; 32;35.24445;45;  7;30.55394\n"
    "PT2     ;TRD;   4486736.2022;    435432.0410;   4497243.4786\n";
// The name here is eight blanks: an unnamed station still fills its name field, so the tag starts
// at byte 8 as in the other records.
const std::string kGeoStation =
    "        ;UTM;    266298.5561;    99544.4178;   1.0000\n"
    "        ;TRD;   6376569.6528;    100171.1608;     99512.8537\n";
// The name itself holds ";DEC;", so a check that searched the line for a tag would misread the DMS
// and UTM records. The fields keep their widths whether they hold NaN, an infinity, a negative
// zero or the asterisks of an overflow.
const std::string kTrdStation =
    "T;DEC;X ;DEC;          NaN;   -Infinity;  -0.0000\n"
    "T;DEC;X ;DMS;-0;  0;     NaN;**;***;********\n"
    "T;DEC;X ;UTM;      +Infinity;**************;   -.5000\n";

TEST(ResultShape, AcceptsWholeStationsAndOnlyThem) {
  using result_shape::Ending;
  struct Case {
    std::string file;
    Ending ending;
    // True when flaw() must return an empty string under the given ending, which for cut_station
    // includes a last station short of records.
    bool whole;
    const char* what;
  };
  // The offsets below count bytes, line feeds included: DEC takes 50, DMS 45 and TRD 61, 156 in
  // all. So 95 ends exactly after DMS, 100 falls five bytes into TRD, and 50 to 58 is the name of
  // the DMS record. Changing the text of kUtmStation means working these out again.
  const std::string utm = kUtmStation;
  // clang-format off
  const Case cases[] = {
      {"",                                Ending::whole_stations, true,
       "an empty file"},
      {utm + kGeoStation + kTrdStation,   Ending::whole_stations, true,
       "a station of each input type, specials and overflows included"},
      {utm.substr(0, utm.size() - 1),     Ending::cut_station,    false,
       "a last record without its line feed"},
      {utm.substr(0, 100),                Ending::cut_station,    false,
       "a record cut in the middle"},
      {utm.substr(0, 95),                 Ending::whole_stations, false,
       "a station without its last record"},
      {utm.substr(0, 95),                 Ending::cut_station,    true,
       "the same, where the run was cut short"},
      {utm + utm.substr(50),              Ending::cut_station,    false,
       "a station without its first record"},
      {"PT2     ;DEC;   5.54312346; 45.1251538; 100.0000\n",
                                          Ending::cut_station,    false,
       "a field with one decimal too few"},
      {"PT2     ;DEC;   5.54312346;  45.12515387;100.0000\n",
                                          Ending::cut_station,    false,
       "right widths in total, wrong widths per field"},
      {"PT2     ;XYZ;   5.54312346; 45.12515387; 100.0000\n",
                                          Ending::cut_station,    false,
       "an unknown tag"},
      {utm.substr(0, 50) + "PT3     " + utm.substr(58),
                                          Ending::whole_stations, false,
       "records of one station under two names"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(result_shape::flaw(c.file, c.ending).empty(), c.whole)
        << result_shape::flaw(c.file, c.ending);
  }
}

TEST(ResultShape, TagsCountOnlyInTheirPlace) {
  // A station name may hold a tag; only the tag after the name counts.
  const std::string file =
      "A;DMS;B ;UTM;    266298.5561;    99544.4178;"
      "   1.0000\n";
  EXPECT_EQ(result_shape::tagged_count(file, ";UTM;"), 1u);
  // ";DMS;" does stand in the line, at byte 1, but inside the eight-byte name "A;DMS;B ", so a
  // plain substring search would give 1 here.
  EXPECT_EQ(result_shape::tagged_count(file, ";DMS;"), 0u);
  EXPECT_EQ(result_shape::record_count(file), 1u);
}

}  // namespace
