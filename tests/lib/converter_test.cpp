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

namespace utmgeo3d {
namespace {

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

#define EXPECT_BITS(a, b) \
  EXPECT_TRUE(same_bits(a, b)) << #a << " " << (a) << " vs " << (b)

std::string text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The filter's station for one input line, every output form asked for.
convert::Station filter_station(convert::Form from, convert::Zone zone,
                                const std::string& line, bool& refused) {
  convert::Options o;
  o.from = from;
  o.zone = zone;
  for (const convert::Form f :
       {convert::Form::utm, convert::Form::grads, convert::Form::degrees,
        convert::Form::dms, convert::Form::xyz, convert::Form::scale}) {
    o.to.add(f);
  }
  convert::LineFields fields;
  convert::Station s;
  refused =
      !fields.cut(line) || read_station(o, fields, s) || solve_station(o, s);
  return s;
}

void expect_same(const convert::Station& f, const Station& l) {
  EXPECT_BITS(l.grads.lon, f.lon);
  EXPECT_BITS(l.grads.lat, f.lat);
  EXPECT_BITS(l.height, f.alt);
  EXPECT_BITS(l.degrees.lon, f.londec);
  EXPECT_BITS(l.degrees.lat, f.latdec);
  EXPECT_EQ(l.utm.zone, f.zone);
  EXPECT_EQ(l.utm.hemisphere == Hemisphere::south, f.south);
  EXPECT_BITS(l.utm.easting, f.xutm);
  EXPECT_BITS(l.utm.northing, f.yutm);
  EXPECT_BITS(l.xyz.x, f.x);
  EXPECT_BITS(l.xyz.y, f.y);
  EXPECT_BITS(l.xyz.z, f.z);
  EXPECT_BITS(l.scale, f.k);
  for (const auto& [mine, theirs] :
       {std::pair{l.lon_dms, f.dlon}, std::pair{l.lat_dms, f.dlat}}) {
    EXPECT_EQ(mine.degrees, theirs.degrees);
    EXPECT_EQ(mine.minutes, theirs.minutes);
    EXPECT_BITS(mine.seconds, theirs.seconds);
    EXPECT_EQ(mine.minus, theirs.minus);
  }
}

// A grid of stations over the globe, zone edges, the equator and the
// poles included, taken by the library and by the filter from the same
// numbers in every input form and zone rule: every form of every station
// has the same bits.
TEST(Converter, SameBitsAsTheFilter) {
  const convert::Zone band{};
  const convert::Zone z31n{false, 31, false};
  const convert::Zone z34s{false, 34, true};
  const Converter auto_zone;
  const Converter forced31n(Method::legacy,
                            {ZoneRule::forced, 31, Hemisphere::north});
  const Converter forced34s(Method::legacy,
                            {ZoneRule::forced, 34, Hemisphere::south});
  int compared = 0;
  for (double lat = -90.0; lat <= 90.0; lat += 7.5) {
    for (double lon = -180.0; lon <= 180.0; lon += 6.0 - 0.125) {
      const double h = lat * 3.0 + 0.125;
      const std::string ll = text(lon) + " " + text(lat) + " " + text(h);
      for (const auto& [zone, c] :
           {std::pair{band, &auto_zone}, std::pair{z31n, &forced31n},
            std::pair{z34s, &forced34s}}) {
        SCOPED_TRACE(ll);
        bool refused = false;
        Station s;
        convert::Station f =
            filter_station(convert::Form::degrees, zone, ll, refused);
        EXPECT_EQ(c->from_degrees({lon, lat}, h, s) != Status::ok, refused);
        if (!refused) expect_same(f, s);
        f = filter_station(convert::Form::grads, zone, ll, refused);
        EXPECT_EQ(c->from_grads({lon, lat}, h, s) != Status::ok, refused);
        if (!refused) expect_same(f, s);
        // Back from the filter's UTM and geocentric results.
        const convert::Station g =
            filter_station(convert::Form::degrees, zone, ll, refused);
        if (refused) continue;
        const std::string utm = std::to_string(g.zone) +
                                (g.south ? "s " : "n ") + text(g.xutm) + " " +
                                text(g.yutm) + " " + text(h);
        f = filter_station(convert::Form::utm, band, utm, refused);
        const Hemisphere hemi = g.south ? Hemisphere::south : Hemisphere::north;
        // At a pole the northing may round past the pole's own: both
        // refuse it alike.
        ASSERT_EQ(c->from_utm({g.zone, hemi, g.xutm, g.yutm}, h, s),
                  refused ? Status::northing_beyond_pole : Status::ok)
            << utm;
        if (!refused) expect_same(f, s);
        const std::string xyz = text(g.x) + " " + text(g.y) + " " + text(g.z);
        f = filter_station(convert::Form::xyz, zone, xyz, refused);
        EXPECT_EQ(c->from_geocentric({g.x, g.y, g.z}, s) != Status::ok,
                  refused);
        if (!refused) expect_same(f, s);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1500);
}

TEST(Converter, DmsSameBitsAsTheFilter) {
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
  const Converter c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    bool refused = false;
    const convert::Station f =
        filter_station(convert::Form::dms, {}, k.line, refused);
    ASSERT_FALSE(refused);
    Station s;
    ASSERT_EQ(c.from_dms(k.lon, k.lat, 100.0, s), Status::ok);
    expect_same(f, s);
  }
}

// The edges of the ranges the filter refuses, taken by both from the same
// numbers: the same refusals, and the same bits where both convert.
TEST(Converter, RangeEdgesAsTheFilter) {
  struct Case {
    convert::Form from;
    double a;
    double b;
    Status expected;
    const char* what;
  };
  constexpr double kPole = 9997964.0;  // a metre short of the pole's northing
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
    if (k.from == convert::Form::utm) line = "31n " + line;
    bool refused = false;
    const convert::Station f = filter_station(k.from, {}, line, refused);
    Station s;
    Status st = Status::ok;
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
    EXPECT_EQ(st, k.expected);
    EXPECT_EQ(refused, k.expected != Status::ok) << line;
    if (!refused && st == Status::ok) expect_same(f, s);
  }
  // The south's northings count down from the false northing.
  Station s;
  EXPECT_EQ(c.from_utm({31, Hemisphere::south, 5e5, 1e7 - kPole - 1.0}, 0, s),
            Status::northing_beyond_pole);
  EXPECT_EQ(c.from_utm({31, Hemisphere::south, 5e5, 1e7 - kPole}, 0, s),
            Status::ok);
  EXPECT_EQ(c.from_dms({540, 0, 0, false}, {1, 0, 0, false}, 0, s),
            Status::longitude_out_of_range);
}

// The worked values of the routines, reached through the library: its
// legacy method is the program's.
TEST(Converter, WorkedValues) {
  const Converter z31(Method::legacy,
                      {ZoneRule::forced, 31, Hemisphere::north});
  const Converter z34(Method::legacy,
                      {ZoneRule::forced, 34, Hemisphere::south});
  Station s;
  ASSERT_EQ(z31.from_grads({5.0, 50.0}, 100.0, s), Status::ok);
  EXPECT_NEAR(s.utm.easting, 618222.965905, 1e-6);
  EXPECT_NEAR(s.utm.northing, 4984044.798250, 1e-6);
  EXPECT_NEAR(s.scale, 0.999771866030, 1e-12);
  EXPECT_NEAR(s.xyz.x, 4503735.146540, 1e-6);
  EXPECT_NEAR(s.xyz.y, 354451.643119, 1e-6);
  EXPECT_NEAR(s.xyz.z, 4487419.119544, 1e-6);
  ASSERT_EQ(z34.from_grads({20.0, -37.5}, 250.0, s), Status::ok);
  EXPECT_NEAR(s.utm.easting, 222098.570355, 1e-6);
  EXPECT_NEAR(s.utm.northing, 6261518.730208, 1e-6);
  EXPECT_NEAR(s.xyz.z, -3523562.460749, 1e-6);
  ASSERT_EQ(z31.from_utm({31, Hemisphere::north, 700000.0, 5000000.0}, 0.0, s),
            Status::ok);
  EXPECT_NEAR(s.grads.lon, 6.1590260635, 1e-10);
  EXPECT_NEAR(s.grads.lat, 50.1390598592, 1e-10);
  EXPECT_NEAR(s.scale, 1.000091875439, 1e-12);
  ASSERT_EQ(z31.from_geocentric({4000000.0, 1000000.0, 4800000.0}, s),
            Status::ok);
  EXPECT_NEAR(s.grads.lon, 15.5958260755, 1e-10);
  EXPECT_NEAR(s.grads.lat, 55.0325976031, 1e-10);
  EXPECT_NEAR(s.height, -38088.399285, 1e-6);
}

TEST(Converter, RefusalsAreValues) {
  struct Case {
    Status (*run)(const Converter&, Station&);
    Converter converter;
    Status expected;
    const char* what;
  };
  const Converter legacy;
  const Converter exact(Method::exact);
  const Converter zone61(Method::legacy, {ZoneRule::forced, 61});
  const Converter standard(Method::legacy, {ZoneRule::standard});
  const Converter nearest(Method::legacy, {ZoneRule::nearest});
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
      {[](C c, Station& s) { return c.from_utm({0, Hemisphere::north, 5e5, 0}, 0, s); }, legacy, Status::zone_out_of_range, "zone 0"},
      {[](C c, Station& s) { return c.from_utm({61, Hemisphere::north, 5e5, 0}, 0, s); }, legacy, Status::zone_out_of_range, "zone 61"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, zone61, Status::zone_out_of_range, "forced zone 61"},
      {[](C c, Station& s) { return c.from_geocentric({1000, 0, 0}, s); }, legacy, Status::inside_earth, "deep inside"},
      {[](C c, Station& s) { return c.from_degrees({3, std::nan("")}, 0, s); }, legacy, Status::not_finite, "NaN latitude"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, HUGE_VAL, s); }, legacy, Status::not_finite, "infinite height"},
      {[](C c, Station& s) { return c.from_geocentric({std::nan(""), 0, 0}, s); }, legacy, Status::not_finite, "NaN X"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, exact, Status::not_built, "exact method"},
      {[](C c, Station& s) { return c.from_utm({31, Hemisphere::north, 5e5, 0}, 0, s); }, exact, Status::not_built, "exact method, UTM in"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, standard, Status::not_built, "standard zones"},
      {[](C c, Station& s) { return c.from_degrees({3, 45}, 0, s); }, nearest, Status::not_built, "nearest zone"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Station s;
    EXPECT_EQ(c.run(c.converter, s), c.expected);
    EXPECT_NE(std::string(message(c.expected)), "unknown status");
  }
}

}  // namespace
}  // namespace utmgeo3d
