#include "convert/station.h"

#include <cmath>
#include <cstdint>

#include "convert/field_cursor.h"
#include "convert/geographic_read.h"
#include "convert/zone_text.h"
#include "geodesy/geodesy.h"
#include "globe/mgrs.h"
#include "globe/zones.h"

namespace convert {
namespace {

// The northing of either pole: the meridian arc from the equator to 90
// degrees, scaled by k0. A northing farther from the equator lies on no
// meridian, and the inverse formulas would fold it into a latitude on the
// other side of the pole.
double pole_northing() {
  static const double northing = [] {
    geodesy::Comob block{};
    geodesy::set_wgs84(block, 0);
    return block.k0 * geodesy::arcme(block, block.pi / 2.0);
  }();
  return northing;
}

void set_zone(std::int32_t number, bool south, Station& s) {
  s.coords.utm.zone = number;
  s.coords.utm.hemisphere =
      south ? utmgeo3d::Hemisphere::south : utmgeo3d::Hemisphere::north;
}

// The zone field of a UTM line: 1..60, or 0 (UPS) with --exact.
LineError read_zone_field(const Options& o, Cursor& c, Station& s) {
  std::string_view field;
  if (LineError e = c.need(field, "expected ZONE EASTING NORTHING")) {
    return e;
  }
  ZoneText z;
  if (Reason r = read_zone_text(field, z)) return {r, field};
  if (Reason r = zone_number_fault(z)) return {r, field};
  if (z.number == globe::kUps && !o.exact) {
    return {"UPS zone needs --exact", field};
  }
  set_zone(z.number, z.south, s);
  s.band = z.band;
  s.zone_field = field;
  return {};
}

LineError read_utm(const Options& o, Cursor& c, Station& s) {
  if (o.zone.automatic) {
    if (LineError e = read_zone_field(o, c, s)) return e;
  } else if (c.next_is_zone()) {
    // A line in a zone of its own, projected again into the option's.
    if (LineError e = read_zone_field(o, c, s)) return e;
    s.reproject = true;
  } else {
    set_zone(o.zone.number, o.zone.south, s);
  }
  utmgeo3d::Utm& utm = s.coords.utm;
  const Reason what = "expected EASTING NORTHING";
  if (LineError e = c.real(utm.easting, what)) return e;
  std::string_view northing;
  if (LineError e = c.need(northing, what)) return e;
  if (Reason r = read_real(northing, utm.northing)) return {r, northing};
  const double from_equator = utm.hemisphere == utmgeo3d::Hemisphere::south
                                  ? geodesy::kFalseNorthing - utm.northing
                                  : utm.northing;
  if (utm.zone != globe::kUps && std::fabs(from_equator) > pole_northing()) {
    return {"northing beyond the pole", northing};
  }
  return c.optional_real(s.coords.height);
}

LineError read_mgrs(const Options& o, Cursor& c, Station& s) {
  std::string_view field;
  if (LineError e = c.need(field, "expected MGRS")) return e;
  globe::Zone zone;
  std::int32_t digits = 0;
  if (globe::from_mgrs(field, zone, s.coords.utm.easting, s.coords.utm.northing,
                       digits) != globe::MgrsOutcome::ok) {
    return {"not an MGRS reference", field};
  }
  if (zone.number == globe::kUps && !o.exact) {
    return {"UPS reference needs --exact", field};
  }
  set_zone(zone.number, zone.south, s);
  s.reproject = !o.zone.automatic;
  return c.optional_real(s.coords.height);
}

LineError read_xyz(Cursor& c, Station& s) {
  const Reason what = "expected X Y Z";
  if (LineError e = c.real(s.coords.xyz.x, what)) return e;
  if (LineError e = c.real(s.coords.xyz.y, what)) return e;
  return c.real(s.coords.xyz.z, what);
}

// Numbers parted by a comma in one place and by blanks in another: a
// comma typed for a decimal point splits one number into two, which a line
// parted the same way throughout cannot be told from. The separators
// before the first number (after a name) and after the last (before the
// rest) may be anything.
LineError check_separators(const LineFields& fields, std::size_t first,
                           std::size_t end) {
  if (fields.mixed_separators(first, end)) {
    return {"a comma inside a number? (decimal comma)", {}};
  }
  return {};
}

}  // namespace

LineError read_station(const Options& o, const LineFields& fields, Station& s) {
  s = Station{};
  std::size_t first = 0;
  if (o.names) s.name = fields[first++];
  Cursor c(fields, first);
  if (LineError e = check_separators(fields, first, c.numbers_end())) return e;
  LineError e;
  switch (o.from) {
    case Form::utm:
      e = read_utm(o, c, s);
      break;
    case Form::grads:
    case Form::degrees:
    case Form::dms:
      e = read_angles(o, c, s);
      break;
    case Form::xyz:
      e = read_xyz(c, s);
      break;
    case Form::mgrs:
      e = read_mgrs(o, c, s);
      break;
    case Form::scale:
    case Form::convergence:
      e = {"not an input form", {}};
      break;
  }
  if (e) return e;
  return c.rest(s.rest);
}

}  // namespace convert
