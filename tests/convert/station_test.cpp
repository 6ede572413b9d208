#include "convert/station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace convert {
namespace {

// What read_station makes of one line under the given input form.
struct Read {
  const char* reason;  // nullptr: read
  std::string field;   // the field blamed
};
Read read_line(Form from, bool names, const std::string& line) {
  Options o;
  o.from = from;
  o.names = names;
  o.to.add(Form::degrees);
  LineFields f;
  EXPECT_TRUE(f.cut(line));
  Station s;
  const LineError e = read_station(o, f, s);
  return {e.what, std::string(e.field)};
}

struct RefusalCase {
  Form from;
  const char* line;
  const char* reason;  // nullptr: read
  const char* field;
  const char* what;
};

void check_refusals(const RefusalCase* begin, const RefusalCase* end) {
  for (const RefusalCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    const Read r = read_line(c->from, false, c->line);
    if (c->reason == nullptr) {
      EXPECT_EQ(r.reason, nullptr) << r.reason;
    } else {
      ASSERT_NE(r.reason, nullptr);
      EXPECT_STREQ(r.reason, c->reason);
      EXPECT_EQ(r.field, c->field);
    }
  }
}

// The pole's northing is 0.9996 times the meridian arc to 90 degrees,
// 9 997 964.9431132879 m; south of the equator it is measured from the
// false northing. Beyond it the inverse formulas fold the station over the
// pole into the other hemisphere.
TEST(Station, NorthingBeyondThePoleIsRefused) {
  constexpr const char* kBeyond = "northing beyond the pole";
  const Form u = Form::utm;
  // clang-format off
  const RefusalCase cases[] = {
      {u, "31n 500000 9997964.9431132879", nullptr, "", "the north pole itself"},
      {u, "31n 500000 9997964.9441132879", kBeyond, "9997964.9441132879", "one mm beyond it"},
      {u, "31n 500000 9999000",            kBeyond, "9999000",  "a km beyond"},
      {u, "31n 500000 20000000",           kBeyond, "20000000", "two quarter meridians"},
      {u, "31n 500000 -9997964.9431132879", nullptr, "", "the south pole from the north"},
      {u, "31n 500000 -9997964.9441132879", kBeyond, "-9997964.9441132879", "beyond it"},
      {u, "31s 500000 2035.0568867121",    nullptr, "", "the south pole itself"},
      {u, "31s 500000 2035.0558867121",    kBeyond, "2035.0558867121", "one mm beyond it"},
      {u, "31s 500000 1000",               kBeyond, "1000",     "a km beyond"},
      {u, "31s 500000 19997964.9431132879", nullptr, "", "the north pole from the south"},
      {u, "31s 500000 19997964.9441132879", kBeyond, "19997964.9441132879", "beyond it"},
      {u, "31n 500000 0",                  nullptr, "", "the equator"},
      {u, "31s 500000 10000000",           nullptr, "", "the equator from the south"},
  };
  // clang-format on
  check_refusals(std::begin(cases), std::end(cases));
}

// Longitudes in [-540, 540) degrees are read, in every angle form; so is
// nothing that is not finite, in any field.
TEST(Station, LongitudesBeyondATurnAndAHalfAndNonFiniteValuesAreRefused) {
  constexpr const char* kDegrees = "longitude outside -540 to 540 degrees";
  constexpr const char* kGrads = "longitude outside -600 to 600 grads";
  constexpr const char* kNotFinite = "not finite";
  const Form d = Form::degrees;
  const Form g = Form::grads;
  const Form m = Form::dms;
  const Form u = Form::utm;
  // clang-format off
  const RefusalCase cases[] = {
      {d, "-540 45",                   nullptr,    "",        "degrees: the least"},
      {d, "-540.0000000001 45",        kDegrees,   "-540.0000000001", "below it"},
      {d, "539.9999999999 45",         nullptr,    "",        "just short of 540"},
      {d, "540 45",                    kDegrees,   "540",     "540 itself"},
      {d, "1e300 45",                  kDegrees,   "1e300",   "huge but finite"},
      {g, "-600 45",                   nullptr,    "",        "grads: the least"},
      {g, "-600.0000000001 45",        kGrads,     "-600.0000000001", "below it"},
      {g, "599.9999999999 45",         nullptr,    "",        "just short of 600"},
      {g, "600 45",                    kGrads,     "600",     "600 itself"},
      {m, "-540 0 0 45 0 0",           nullptr,    "",        "DMS: the least"},
      {m, "-540 0 0.0000001 45 0 0",   kDegrees,   "-540",    "below it"},
      {m, "539 59 59.9999 45 0 0",     nullptr,    "",        "just short of 540"},
      {m, "540 0 0 45 0 0",            kDegrees,   "540",     "540 itself"},
      {m, "539:59:60 45:0:0",          kDegrees,   "539:59:60", "540 as 60 seconds"},
      {m, "999999999 0 0 45 0 0",      kDegrees,   "999999999", "the most degrees typed"},
      {d, "inf 45",                    kNotFinite, "inf",     "longitude infinite"},
      {d, "2.5 -Infinity",             kNotFinite, "-Infinity", "latitude infinite"},
      {d, "2.5 45 1e400",              kNotFinite, "1e400",   "height overflows"},
      {d, "2.5 45 NaN",                kNotFinite, "NaN",     "height NaN, not a note"},
      {d, "2.5 45 -inf",               kNotFinite, "-inf",    "height minus infinity"},
      {d, "2.5 45 100 nan",            "too many values", "nan", "NaN after the height"},
      {d, "2.5 45 100 nanometres",     nullptr,    "",        "a note that starts as nan does"},
      {m, "2 30 inf 45 0 0",           kNotFinite, "inf",     "DMS seconds"},
      {u, "31n 1e400 5000000",       kNotFinite, "1e400",   "easting"},
      {u, "31n 500000 nan",          kNotFinite, "nan",     "northing"},
      {u, "31n 500000 5000000 INF",  kNotFinite, "INF",     "UTM height"},
      {Form::xyz, "inf 0 0",           kNotFinite, "inf",     "x"},
      {Form::xyz, "6378137 1e999 0",   kNotFinite, "1e999",   "y"},
      {Form::xyz, "6378137 0 -nan",    kNotFinite, "-nan",    "z"},
  };
  // clang-format on
  check_refusals(std::begin(cases), std::end(cases));
}

// A comma typed for a decimal point parts one number into two: numbers
// parted by commas in one place and blanks in another are refused. The
// separators after a name and before the rest fields do not count.
TEST(Station, NumbersPartedByBothCommasAndBlanksAreADecimalComma) {
  constexpr const char* kComma = "a comma inside a number? (decimal comma)";
  struct Case {
    Form from;
    bool names;
    const char* line;
    const char* reason;  // nullptr: read
    const char* what;
  };
  const Form d = Form::degrees;
  // clang-format off
  const Case cases[] = {
      {d, true,  "A 2,5 45",                    kComma,  "a decimal comma"},
      {d, false, "2,5 45,25 100",               kComma,  "two, before too many values"},
      {d, false, "2.5 45.25,100",               kComma,  "a comma before the height only"},
      {d, false, "2.5 45.25 100",               nullptr, "blanks throughout"},
      {d, false, "2.5\t45.25\t100",           nullptr, "tabs throughout"},
      {d, false, "2.5,45.25,100",               nullptr, "commas throughout"},
      {d, false, "2.5 , 45.25 ,100",            nullptr, "commas with blanks around them"},
      {d, true,  "A, 2.5 45.25",                nullptr, "a comma after the name"},
      {d, true,  "A 2.5,45.25",                 nullptr, "a blank after the name"},
      {d, true,  "A 2.5 45.25 100, on the pillar", nullptr, "a comma before the rest"},
      {d, true,  "A,2.5,45.25,100,on the pillar 3", nullptr, "blanks in the rest"},
      {d, false, "2.5 45.25 100 pillar 3,4",    nullptr, "numbers in the rest"},
      {Form::utm, false, "31n 700000,5 5000000", kComma, "UTM, the zone counts"},
      {Form::dms, true,  "P 2 30 0 45 15 0 100,5", kComma, "beyond the fields cut"},
      {Form::dms, true,  "P 2 30 0 45 15 0 100 5", "too many values", "a number there"},
      {Form::dms, true,  "P 2 30 0 45 15 0 100 note, more", nullptr, "a note there"},
      {Form::dms, false, "2:30:0,45:15:0 100",   kComma, "angles of one field"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = read_line(c.from, c.names, c.line);
    if (c.reason == nullptr) {
      EXPECT_EQ(r.reason, nullptr) << r.reason;
    } else {
      ASSERT_NE(r.reason, nullptr);
      EXPECT_STREQ(r.reason, c.reason);
    }
  }
}

// The cells of a CSV row lie in the line and, when quotes were doubled,
// in a buffer of their own, at an address above or below the line as the
// allocator chose. Which reading's reason stands is told by the field it
// stopped at, never by where the cells lie in memory.
TEST(Station, CellsInEitherBufferOrderAreBlamedAlike) {
  // "2 :" is 2 degrees as people write it; the height is not a number.
  const std::string low_to_high = "1|2 :|q''\"u";
  const std::string high_to_low = "q''\"u|2 :|1";
  const auto blamed = [](const std::string& text, bool reversed) {
    std::string_view cells[3] = {std::string_view(text).substr(0, 1),
                                 std::string_view(text).substr(2, 3),
                                 std::string_view(text).substr(6, 5)};
    if (reversed) {
      cells[0] = std::string_view(text).substr(10, 1);
      cells[1] = std::string_view(text).substr(6, 3);
      cells[2] = std::string_view(text).substr(0, 5);
    }
    Options o;
    o.from = Form::degrees;
    o.to.add(Form::utm);
    LineFields f;
    f.assign(cells, 3);
    Station s;
    const LineError e = read_station(o, f, s);
    return Read{e.what, std::string(e.field)};
  };
  const Read forward = blamed(low_to_high, false);
  const Read backward = blamed(high_to_low, true);
  ASSERT_NE(forward.reason, nullptr);
  ASSERT_NE(backward.reason, nullptr);
  EXPECT_STREQ(forward.reason, "not a number");
  EXPECT_EQ(forward.field, "q''\"u");
  EXPECT_STREQ(backward.reason, forward.reason);
  EXPECT_EQ(backward.field, forward.field);
}

// Round trip through the filter's own text: a station read as degrees,
// projected in its standard zone and read back from that zone comes back
// within the closed formulas' accuracy.
TEST(Station, UtmOfTheStandardZoneReadsBack) {
  Options to_utm;
  to_utm.from = Form::degrees;
  to_utm.to.add(Form::utm);
  Options from_utm;
  from_utm.from = Form::utm;
  from_utm.to.add(Form::degrees);
  for (double lat = -79.5; lat < 84; lat += 7.25) {
    for (double lon = -179.5; lon < 180; lon += 11.75) {
      LineFields f;
      const std::string line = std::to_string(lon) + " " + std::to_string(lat);
      ASSERT_TRUE(f.cut(line));
      Station s;
      ASSERT_FALSE(read_station(to_utm, f, s));
      ASSERT_FALSE(solve_station(to_utm, s));
      const utmgeo3d::Utm& grid = s.coords.utm;
      from_utm.zone = {false, grid.zone,
                       grid.hemisphere == utmgeo3d::Hemisphere::south};
      const std::string utm =
          std::to_string(grid.easting) + " " + std::to_string(grid.northing);
      ASSERT_TRUE(f.cut(utm));
      Station back;
      ASSERT_FALSE(read_station(from_utm, f, back));
      ASSERT_FALSE(solve_station(from_utm, back));
      EXPECT_NEAR(back.coords.degrees.lon, std::stod(std::to_string(lon)), 1e-6)
          << line;
      EXPECT_NEAR(back.coords.degrees.lat, std::stod(std::to_string(lat)), 1e-6)
          << line;
    }
  }
}

// One line solved under the options, every output form asked for.
utmgeo3d::Station solved(Options o, const std::string& line) {
  for (const Form f : {Form::utm, Form::grads, Form::degrees, Form::xyz,
                       Form::scale, Form::convergence}) {
    o.to.add(f);
  }
  LineFields f;
  EXPECT_TRUE(f.cut(line));
  Station s;
  EXPECT_FALSE(read_station(o, f, s));
  EXPECT_FALSE(solve_station(o, s));
  return s.coords;
}

std::string exactly(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A UTM line in a zone of its own under --zone is projected into --zone as
// its geographic position would be, in either method: the same bits as the
// position read back from it and projected from grads (legacy) or degrees
// (exact), both of which round-trip through 17 digits.
TEST(Station, LineInAZoneOfItsOwnIsProjectedIntoTheZoneOption) {
  struct Case {
    bool exact;
    const char* line;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {false, "32n 500000 5000000 10",  "legacy, the zone east"},
      {false, "30s 300000 6200000 10",  "legacy, south of the equator"},
      {true,  "32n 500000 5000000 10",  "exact, the zone east"},
      {true,  "30s 300000 6200000 10",  "exact, south of the equator"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options into;
    into.from = Form::utm;
    into.exact = c.exact;
    into.zone = {false, 31, false};
    const utmgeo3d::Station moved = solved(into, c.line);
    Options own = into;
    own.zone = Zone{};
    const utmgeo3d::Station at = solved(own, c.line);
    Options geographic = into;
    geographic.from = c.exact ? Form::degrees : Form::grads;
    const utmgeo3d::LonLat angles = c.exact ? at.degrees : at.grads;
    const utmgeo3d::Station direct = solved(
        geographic, exactly(angles.lon) + " " + exactly(angles.lat) + " 10");
    EXPECT_EQ(moved.utm.zone, 31);
    EXPECT_EQ(moved.utm.hemisphere, utmgeo3d::Hemisphere::north);
    EXPECT_EQ(moved.utm.easting, direct.utm.easting);
    EXPECT_EQ(moved.utm.northing, direct.utm.northing);
    EXPECT_EQ(moved.scale, direct.scale);
    EXPECT_EQ(moved.convergence, direct.convergence);
    EXPECT_EQ(moved.xyz.z, direct.xyz.z);
    EXPECT_EQ(moved.grads.lat, at.grads.lat);
  }
}

// The northing of one line under --zone 31n or 31s, in the given format.
double northing_in_31(Form from, const std::string& line, Format format,
                      bool south) {
  Options o;
  o.from = from;
  o.format = format;
  o.zone = {false, 31, south};
  o.to.add(Form::utm);
  LineFields f;
  EXPECT_TRUE(f.cut(line));
  Station s;
  EXPECT_FALSE(read_station(o, f, s));
  EXPECT_FALSE(solve_station(o, s));
  return s.coords.utm.northing;
}

// The dialog's result records add the false northing to a station south of
// the equator whatever the hemisphere of --zone, where the text output
// follows the hemisphere of --zone: the records' northing is the text's in
// the hemisphere of the station's latitude, not in that of --zone.
TEST(Station, RecordsTakeTheFalseNorthingFromTheLatitude) {
  struct Case {
    Form from;
    const char* line;
    bool zone_south;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {Form::degrees, "3.5 -33.25",              false, "south of the equator, 31n"},
      {Form::degrees, "3.5 45.25",               true,  "north of it, 31s"},
      {Form::xyz,     "4000000 300000 -4800000", false, "geocentric, south, 31n"},
      {Form::utm,     "32s 500000 6000000",      false, "its own zone, into 31n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool lat_south = !c.zone_south;
    const double records =
        northing_in_31(c.from, c.line, Format::records, c.zone_south);
    EXPECT_EQ(records, northing_in_31(c.from, c.line, Format::text, lat_south));
    // The two sums round apart by a few ulps at most.
    EXPECT_NEAR(std::fabs(records - northing_in_31(c.from, c.line, Format::text,
                                                   c.zone_south)),
                10000000.0, 1e-6);
  }
}

}  // namespace
}  // namespace convert
