/*
 * Feeds the same numbers to the library's Converter as doubles and to the filter as a line of
 * text, then compares the two stations bit for bit. The text helper makes this possible, since its
 * decimals read back to the very same double; filter_station runs the filter's steps on the line
 * and expect_same compares the results. The grid, DMS, range and MGRS tests work this way, while
 * the last two hold the library to fixed numbers and to the status of each refusal.
 */
#include "utmgeo3d/converter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "convert/line_fields.h"
#include "convert/options.h"
#include "convert/station.h"
#include "utmgeo3d/mgrs.h"

namespace utmgeo3d {
namespace {

// Stricter than ==: 0.0 and -0.0 differ here, and a NaN equals a NaN with the same bits, so a lost
// sign of zero shows up as a failure.
bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A macro, so that a failure names the caller's line and expressions. The arguments are evaluated
// again for the message, so they must have no side effects.
#define EXPECT_BITS(a, b) \
  EXPECT_TRUE(same_bits(a, b)) << #a << " " << (a) << " vs " << (b)

// Without a precision, to_chars writes the shortest text that reads back to the same double, at
// most 24 characters, so the buffer has room to spare. It writes no terminating zero, hence the
// string built from the end pointer.
std::string text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The filter's --zone nearest: the six-degree bands alone.
const convert::Zone kNearest{true, 0, false, 0, true};

// The filter's station for one input line, every output form asked for.
convert::Station filter_station(convert::Form from, convert::Zone zone,
                                const std::string& line, bool& refused,
                                bool exact = false) {
  convert::Options o;
  o.from = from;
  o.zone = zone;
  o.exact = exact;
  // MGRS is not among these forms; MgrsAsTheFilter asks for it in a run of its own.
  for (const convert::Form f :
       {convert::Form::utm, convert::Form::grads, convert::Form::degrees,
        convert::Form::dms, convert::Form::xyz, convert::Form::scale,
        convert::Form::convergence}) {
    o.to.add(f);
  }
  convert::LineFields fields;
  convert::Station s;
  // The order matters: the line is cut into fields, read into the station, then solved, and ||
  // stops at the first step that fails. cut returns true on success but the other two return true
  // on refusal, hence the single negation. After a refusal the station may be incomplete, so
  // callers look at refused before they use it.
  refused =
      !fields.cut(line) || read_station(o, fields, s) || solve_station(o, s);
  return s;
}

// The first argument is the filter's station and the second the library's, so in a failure message
// the library's value comes first.
void expect_same(const convert::Station& station, const Station& l) {
  const Station& f = station.coords;
  EXPECT_BITS(l.grads.lon, f.grads.lon);
  EXPECT_BITS(l.grads.lat, f.grads.lat);
  EXPECT_BITS(l.height, f.height);
  EXPECT_BITS(l.degrees.lon, f.degrees.lon);
  EXPECT_BITS(l.degrees.lat, f.degrees.lat);
  EXPECT_EQ(l.utm.zone, f.utm.zone);
  EXPECT_EQ(l.utm.hemisphere, f.utm.hemisphere);
  EXPECT_BITS(l.utm.easting, f.utm.easting);
  EXPECT_BITS(l.utm.northing, f.utm.northing);
  EXPECT_BITS(l.xyz.x, f.xyz.x);
  EXPECT_BITS(l.xyz.y, f.xyz.y);
  EXPECT_BITS(l.xyz.z, f.xyz.z);
  EXPECT_BITS(l.scale, f.scale);
  EXPECT_BITS(l.convergence, f.convergence);
  for (const auto& [mine, theirs] :
       {std::pair{l.lon_dms, f.lon_dms}, std::pair{l.lat_dms, f.lat_dms}}) {
    EXPECT_EQ(mine.degrees, theirs.degrees);
    EXPECT_EQ(mine.minutes, theirs.minutes);
    EXPECT_BITS(mine.seconds, theirs.seconds);
    EXPECT_EQ(mine.minus, theirs.minus);
  }
}

// A grid of stations over the globe, zone edges, the equator, the poles,
// Norway and Svalbard included, taken by the library and by the filter
// from the same numbers in every input form and zone rule: the same
// refusals, and every form of every station with the same bits.
void expect_same_over_the_globe(Method method) {
  // The method must reach both sides, as a flag for the filter and as the Method for the library;
  // otherwise the comparison would be between two different projections.
  const bool exact = method == Method::exact;
  struct Rule {
    convert::Zone filter;
    Zoning library;
  };
  // Each row states one zone rule twice, in the filter's terms and in the library's. The two
  // halves must mean the same, or the stations differ for no fault of the conversion.
  const Rule rules[] = {
      {{}, {ZoneRule::standard}},
      {kNearest, {ZoneRule::nearest}},
      {{false, 31, false}, {ZoneRule::forced, 31, Hemisphere::north}},
      {{false, 34, true}, {ZoneRule::forced, 34, Hemisphere::south}},
  };
  int compared = 0;
  // Steps of 7.5 are exact in binary, so the loop meets -90, 0 and 90 without rounding, and 60 and
  // 75 for the latitudes of Norway and Svalbard.
  for (double lat = -90.0; lat <= 90.0; lat += 7.5) {
    // The step of 5.875 falls 0.125 further behind the six-degree edges each time: -180 is an
    // edge, -174.125 lies just west of the next, and after 48 steps 102 is an edge again. It is
    // exact in binary too.
    for (double lon = -180.0; lon <= 180.0; lon += 6.0 - 0.125) {
      // The height changes with the latitude, from -269.875 to 270.125, and is 0.125 on the
      // equator, so a height that is dropped or left over from another row is noticed.
      const double h = lat * 3.0 + 0.125;
      const std::string ll = text(lon) + " " + text(lat) + " " + text(h);
      for (const Rule& rule : rules) {
        SCOPED_TRACE(ll);
        const Converter c(method, rule.library);
        bool refused = false;
        Station s;
        convert::Station f = filter_station(convert::Form::degrees, rule.filter,
                                            ll, refused, exact);
        // Refusals are compared first, and the bits only if the filter converted, since a refused
        // station has no results to compare.
        EXPECT_EQ(c.from_degrees({lon, lat}, h, s) != Status::ok, refused);
        if (!refused) expect_same(f, s);
        // The same line is now read as grads, which puts the station elsewhere: 90 grads are 81
        // degrees, so the grid's last latitude is no longer the pole.
        f = filter_station(convert::Form::grads, rule.filter, ll, refused,
                           exact);
        EXPECT_EQ(c.from_grads({lon, lat}, h, s) != Status::ok, refused);
        if (!refused) expect_same(f, s);
        // Back from the filter's UTM and geocentric results.
        const Station g = filter_station(convert::Form::degrees, rule.filter,
                                         ll, refused, exact)
                              .coords;
        // A refused station has no UTM or geocentric position to feed back, so the rest of the
        // round is skipped and the pair is not counted.
        if (refused) continue;
        const bool south = g.utm.hemisphere == Hemisphere::south;
        const std::string utm = std::to_string(g.utm.zone) +
                                (south ? "s " : "n ") + text(g.utm.easting) +
                                " " + text(g.utm.northing) + " " + text(h);
        // The filter gets its default zone rule while c keeps the row's own. The zone is already
        // in the line, so the two must still agree.
        f = filter_station(convert::Form::utm, {}, utm, refused, exact);
        // At a pole the northing may round past the pole's own: both
        // refuse it alike.
        EXPECT_EQ(c.from_utm(g.utm, h, s) != Status::ok, refused) << utm;
        if (!refused) expect_same(f, s);
        const std::string xyz =
            text(g.xyz.x) + " " + text(g.xyz.y) + " " + text(g.xyz.z);
        // The line carries no height, which both sides must recover from X, Y and Z. The zone is
        // open again, so the row's rule is passed on.
        f = filter_station(convert::Form::xyz, rule.filter, xyz, refused,
                           exact);
        EXPECT_EQ(c.from_geocentric(g.xyz, s) != Status::ok, refused);
        if (!refused) expect_same(f, s);
        ++compared;
      }
    }
  }
  // Guards against an empty success: if both sides refused everything, the checks above would all
  // pass. The grid has 25 latitudes, 62 longitudes and 4 rules, 6200 pairs in all.
  EXPECT_GT(compared, 2000);
}

TEST(Converter, SameBitsAsTheFilter) {
  expect_same_over_the_globe(Method::legacy);
}

TEST(Converter, ExactSameBitsAsTheFilter) {
  expect_same_over_the_globe(Method::exact);
}

TEST(Converter, DmsSameBitsAsTheFilter) {
  // An angle is negative by its degrees or by the minus flag. The flag is needed when the degrees
  // are 0, which as an integer has no sign: {0, 30, 0.0, true} is half a degree west, typed as -0
  // 30 0.
  struct Case {
    Dms lon;
    Dms lat;
    const char* line;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{2, 30, 0.0, false},   {45, 15, 0.0, false},  "2 30 0 45 15 0 100",     "PT1"},
      {{0, 30, 0.0, true},    {-33, 30, 0.0, false}, "-0 30 0 -33 30 0 100",   "-0 degrees west, south"},
      {{-70, 29, 59.999, false}, {0, 0, 0.5, true},  "-70 29 59.999 -0 0 0.5 100", "just south of the equator"},
      {{179, 59, 60.0, false}, {89, 59, 59.99999, false}, "179 59 60 89 59 59.99999 100", "60 seconds, near the pole"},
      {{-6, 0, 0.0, false},   {90, 0, 0.0, false},   "-6 0 0 90 0 0 100",      "zone edge, the pole typed"},
  };
  // clang-format on
  const Converter c(Method::legacy, {ZoneRule::nearest});
  // Both sides use the nearest rule because the legacy method with standard zones refuses
  // latitudes from 84 up, and two rows lie at or next to the pole.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    bool refused = false;
    const convert::Station f =
        filter_station(convert::Form::dms, kNearest, k.line, refused);
    ASSERT_FALSE(refused);
    Station s;
    // The height repeats the last field of the typed lines; change one without the other and the
    // heights and geocentric bits no longer match.
    ASSERT_EQ(c.from_dms(k.lon, k.lat, 100.0, s), Status::ok);
    expect_same(f, s);
  }
}

// The edges of the ranges the filter refuses, taken by both from the same
// numbers: the same refusals, and the same bits where both convert.
TEST(Converter, RangeEdgesAsTheFilter) {
  // a and b are longitude and latitude, or easting and northing in zone 31 north, depending on the
  // form. Longitudes are taken from -540 up to but not including 540 degrees, which is the same
  // limit as 600 grads.
  struct Case {
    convert::Form from;
    double a;
    double b;
    Status expected;
    const char* what;
  };
  constexpr double kPole = 9997964.0;  // a metre short of the pole's northing
  // text writes this as a word, so the filter must refuse it while reading the line, whereas the
  // library meets it as a number outside the longitude range.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      {convert::Form::degrees, -540.0,  45.0,  Status::ok,                     "-540 degrees is taken"},
      {convert::Form::degrees, 539.999, 45.0,  Status::ok,                     "just short of 540"},
      {convert::Form::degrees, 540.0,   45.0,  Status::longitude_out_of_range, "540 degrees"},
      {convert::Form::degrees, -540.001, 45.0, Status::longitude_out_of_range, "past -540"},
      {convert::Form::degrees, kNaN,    45.0,  Status::longitude_out_of_range, "NaN longitude"},
      {convert::Form::grads,   -600.0,  45.0,  Status::ok,                     "-600 grads is taken"},
      {convert::Form::grads,   600.0,   45.0,  Status::longitude_out_of_range, "600 grads"},
      {convert::Form::utm,     500000.0, kPole,        Status::ok,                   "north, short of the pole"},
      {convert::Form::utm,     500000.0, kPole + 1.0,  Status::northing_beyond_pole, "north, past the pole"},
      {convert::Form::utm,     500000.0, -kPole - 1.0, Status::northing_beyond_pole, "north, past the south pole"},
  };
  // clang-format on
  const Converter c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string line = text(k.a) + " " + text(k.b) + " 10";
    // UTM lines start with the zone and hemisphere. The easting 500000 comes out of text as 5e+05,
    // which is shorter, so the filter has to read exponents as well.
    if (k.from == convert::Form::utm) line = "31n " + line;
    bool refused = false;
    const convert::Station f = filter_station(k.from, {}, line, refused);
    Station s;
    Status st = Status::ok;
    // The default branch serves the UTM rows; a row with another form needs a case of its own, or
    // its numbers would be taken for an easting and a northing.
    switch (k.from) {
      case convert::Form::degrees:
        st = c.from_degrees({k.a, k.b}, 10.0, s);
        break;
      case convert::Form::grads:
        st = c.from_grads({k.a, k.b}, 10.0, s);
        break;
      default:
        st = c.from_utm({31, Hemisphere::north, k.a, k.b}, 10.0, s);
        break;
    }
    // The library names the reason for a refusal, the filter only reports that there was one, so
    // the expected status is checked exactly on one side and as yes or no on the other.
    EXPECT_EQ(st, k.expected);
    EXPECT_EQ(refused, k.expected != Status::ok) << line;
    if (!refused && st == Status::ok) expect_same(f, s);
  }
  // The south's northings count down from the false northing.
  Station s;
  // The pole's limit is near 1e7 - 9997964 = 2036 here: a northing of 2035 is already past it,
  // while 2036 is still taken.
  EXPECT_EQ(c.from_utm({31, Hemisphere::south, 5e5, 1e7 - kPole - 1.0}, 0, s),
            Status::northing_beyond_pole);
  EXPECT_EQ(c.from_utm({31, Hemisphere::south, 5e5, 1e7 - kPole}, 0, s),
            Status::ok);
  // DMS longitudes meet the same limit of 540 degrees, although each of their parts is valid by
  // itself.
  EXPECT_EQ(c.from_dms({540, 0, 0, false}, {1, 0, 0, false}, 0, s),
            Status::longitude_out_of_range);
}

// MGRS references of the library's grid positions, as the filter letters
// them for the same stations (UPS with the exact method), and read back.
TEST(Converter, MgrsAsTheFilter) {
  struct Case {
    double lon;
    double lat;
    bool exact;
    std::int32_t digits;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {2.5,     45.25, false, 5,  "PT1, 1 m"},
      {-70.25, -33.5,  false, 3,  "south, 100 m"},
      {8.0,     60.0,  true,  11, "Norway's 32V, all digits"},
      {15.0,    78.0,  true,  0,  "Svalbard, the square alone"},
      {45.0,    87.0,  true,  5,  "north of UTM: UPS"},
      {-120.0, -85.0,  true,  4,  "south of UTM: UPS"},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    convert::Options o;
    o.from = convert::Form::degrees;
    o.to.add(convert::Form::mgrs);
    o.exact = k.exact;
    o.mgrs_digits = k.digits;
    convert::LineFields fields;
    convert::Station f;
    const std::string line = text(k.lon) + " " + text(k.lat);
    ASSERT_TRUE(fields.cut(line));
    // Reading comes before solving, and || skips the solving when the line was refused.
    ASSERT_FALSE(read_station(o, fields, f) || solve_station(o, f));
    const Converter c(k.exact ? Method::exact : Method::legacy);
    Station s;
    ASSERT_EQ(c.from_degrees({k.lon, k.lat}, 0.0, s), Status::ok);
    char reference[kMgrsRoom];
    // The latitude, in degrees, goes along with the grid position because a reference also names a
    // latitude band.
    ASSERT_EQ(to_mgrs(s.utm, k.lat, k.digits, reference), Status::ok);
    EXPECT_EQ(std::string(reference), std::string(f.mgrs.data(), f.mgrs_size));
    Utm back;
    // Starts at -1, which is no count of digits, so the row with 0 digits cannot pass on a value
    // that from_mgrs never wrote.
    std::int32_t digits = -1;
    ASSERT_EQ(from_mgrs(reference, std::strlen(reference), back, digits),
              Status::ok);
    EXPECT_EQ(digits, k.digits);
    EXPECT_EQ(back.zone, s.utm.zone);
    EXPECT_EQ(back.hemisphere, s.utm.hemisphere);
    // The centre of the square named: within half of it of the station.
    const double half = 0.5 * std::pow(10.0, 5 - k.digits);
    EXPECT_LE(std::fabs(back.easting - s.utm.easting), half);
    EXPECT_LE(std::fabs(back.northing - s.utm.northing), half);
  }
  char reference[kMgrsRoom];
  Utm utm;
  std::int32_t digits = 0;
  // Three refusals: 12 digits, one more than the longest row above; an easting of -5000 km, far
  // outside the lettered squares; and a square XX, since row letters end at V.
  EXPECT_EQ(to_mgrs({31, Hemisphere::north, 5e5, 5e6}, 45.0, 12, reference),
            Status::outside_mgrs);
  EXPECT_EQ(to_mgrs({31, Hemisphere::north, -5e6, 5e6}, 45.0, 5, reference),
            Status::outside_mgrs);
  EXPECT_EQ(from_mgrs("31TXX", 5, utm, digits), Status::not_mgrs);
}

// The worked values of the routines, reached through the library: its
// legacy method is the program's.
TEST(Converter, WorkedValues) {
  const Converter z31(Method::legacy,
                      {ZoneRule::forced, 31, Hemisphere::north});
  const Converter z34(Method::legacy,
                      {ZoneRule::forced, 34, Hemisphere::south});
  Station s;
  // In degrees this is 4.5 east, 45 north: 1.5 degrees east of zone 31's central meridian, so the
  // easting exceeds 500000 and the scale is a little over 0.9996.
  ASSERT_EQ(z31.from_grads({5.0, 50.0}, 100.0, s), Status::ok);
  EXPECT_NEAR(s.utm.easting, 618222.965905, 1e-6);
  EXPECT_NEAR(s.utm.northing, 4984044.798250, 1e-6);
  EXPECT_NEAR(s.scale, 0.999771866030, 1e-12);
  EXPECT_NEAR(s.xyz.x, 4503735.146540, 1e-6);
  EXPECT_NEAR(s.xyz.y, 354451.643119, 1e-6);
  EXPECT_NEAR(s.xyz.z, 4487419.119544, 1e-6);
  ASSERT_EQ(z34.from_grads({20.0, -37.5}, 250.0, s), Status::ok);
  EXPECT_NEAR(s.utm.easting, 222098.570355, 1e-6);
  // Southern northings count down from 10000000, so this station is about 3738481 m from the
  // equator on the grid.
  EXPECT_NEAR(s.utm.northing, 6261518.730208, 1e-6);
  EXPECT_NEAR(s.xyz.z, -3523562.460749, 1e-6);
  ASSERT_EQ(z31.from_utm({31, Hemisphere::north, 700000.0, 5000000.0}, 0.0, s),
            Status::ok);
  // A grad of latitude is about 100 km, so a tolerance of 1e-10 grads is about 0.01 mm on the
  // ground.
  EXPECT_NEAR(s.grads.lon, 6.1590260635, 1e-10);
  EXPECT_NEAR(s.grads.lat, 50.1390598592, 1e-10);
  EXPECT_NEAR(s.scale, 1.000091875439, 1e-12);
  ASSERT_EQ(z31.from_geocentric({4000000.0, 1000000.0, 4800000.0}, s),
            Status::ok);
  EXPECT_NEAR(s.grads.lon, 15.5958260755, 1e-10);
  EXPECT_NEAR(s.grads.lat, 55.0325976031, 1e-10);
  // A point 38 km below the ellipsoid still converts; RefusalsAreValues shows that one 1000 m from
  // the Earth's centre does not.
  EXPECT_NEAR(s.height, -38088.399285, 1e-6);
}

// Which status comes back depends on the coordinate: a NaN latitude is not_finite, but a NaN
// longitude is longitude_out_of_range.
TEST(Converter, RefusalsAreValues) {
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing; each receives its
    // row's converter and a new station.
    Status (*run)(const Converter&, Station&);
    Converter converter;
    Status expected;
    const char* what;
  };
  const Converter legacy;
  const Converter exact(Method::exact);
  // Building a converter with an impossible zone succeeds; the refusal comes with the first
  // conversion.
  const Converter zone61(Method::legacy, {ZoneRule::forced, 61});
  // Zone 0 means UPS, which the legacy method lacks. Forced, it is zone_out_of_range; given as the
  // zone of a UTM input, it is beyond_utm.
  const Converter ups(Method::legacy, {ZoneRule::forced, 0});
  using C = const Converter&;
  // clang-format off
  const Case cases[] = {
      {[](C c, Station& s) { return c.from_degrees({0, 90.000001}, 0, s); }, legacy, Status::latitude_out_of_range, "north of the pole"},
      {[](C c, Station& s) { return c.from_grads({0, -100.0001}, 0, s); },   legacy, Status::latitude_out_of_range, "south of the pole, grads"},
      {[](C c, Station& s) { return c.from_dms({1, 0, 0, false}, {90, 0, 0.001, false}, 0, s); }, legacy, Status::latitude_out_of_range, "DMS past 90"},
      {[](C c, Station& s) { return c.from_dms({1, 61, 0, false}, {1, 0, 0, false}, 0, s); }, legacy, Status::minutes_out_of_range, "61 minutes"},
      {[](C c, Station& s) { return c.from_dms({1, -1, 0, false}, {1, 0, 0, false}, 0, s); }, legacy, Status::minutes_out_of_range, "negative minutes"},
      {[](C c, Station& s) { return c.from_dms({1, 0, 0, false}, {1, 0, 60.5, false}, 0, s); }, legacy, Status::seconds_out_of_range, "60.5 seconds"},
      {[](C c, Station& s) { return c.from_dms({1, 0, std::nan(""), false}, {1, 0, 0, false}, 0, s); }, legacy, Status::seconds_out_of_range, "NaN seconds"},
      {[](C c, Station& s) { return c.from_utm({61, Hemisphere::north, 5e5, 0}, 0, s); }, legacy, Status::zone_out_of_range, "zone 61"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, zone61, Status::zone_out_of_range, "forced zone 61"},
      {[](C c, Station& s) { return c.from_geocentric({1000, 0, 0}, s); }, legacy, Status::inside_earth, "deep inside"},
      {[](C c, Station& s) { return c.from_degrees({3, std::nan("")}, 0, s); }, legacy, Status::not_finite, "NaN latitude"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, HUGE_VAL, s); }, legacy, Status::not_finite, "infinite height"},
      {[](C c, Station& s) { return c.from_geocentric({std::nan(""), 0, 0}, s); }, legacy, Status::not_finite, "NaN X"},
      {[](C c, Station& s) { return c.from_degrees({3, 84}, 0, s); }, legacy, Status::beyond_utm, "UPS latitudes, legacy"},
      {[](C c, Station& s) { return c.from_degrees({3, -80.5}, 0, s); }, legacy, Status::beyond_utm, "south of UTM, legacy"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, ups, Status::zone_out_of_range, "forced UPS, legacy"},
      {[](C c, Station& s) { return c.from_utm({0, Hemisphere::north, 2e6, 2e6}, 0, s); }, legacy, Status::beyond_utm, "UPS in, legacy"},
      {[](C c, Station& s) { return c.from_utm({-1, Hemisphere::north, 2e6, 2e6}, 0, s); }, exact, Status::zone_out_of_range, "zone -1, exact"},
      {[](C c, Station& s) { return c.from_degrees({std::nan(""), 45}, 0, s); }, exact, Status::longitude_out_of_range, "NaN longitude, exact"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Station s;
    EXPECT_EQ(c.run(c.converter, s), c.expected);
    // Each expected status must have a text of its own, not the fallback. The std::string makes
    // this compare characters instead of pointers.
    EXPECT_NE(std::string(message(c.expected)), "unknown status");
  }
}

}  // namespace
}  // namespace utmgeo3d
