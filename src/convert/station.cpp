#include "convert/station.h"

#include <cmath>

#include "geodesy/geodesy.h"
#include "globe/mgrs.h"
#include "globe/zones.h"

namespace convert {
namespace {

constexpr double kMostLatitudeGrads = 100.0;
constexpr double kMostLatitudeDegrees = 90.0;

// The fields of one line, taken one after another.
class Cursor {
 public:
  Cursor(const LineFields& fields, std::size_t first)
      : fields_(fields), next_(first) {}

  // The next field, which the station needs: `what` when there is none.
  LineError need(std::string_view& field, Reason what) {
    if (next_ >= fields_.count()) return {what, {}};
    field = fields_[next_++];
    return {};
  }
  LineError real(double& value, Reason what) {
    std::string_view field;
    if (LineError e = need(field, what)) return e;
    if (Reason r = read_real(field, value)) return {r, field};
    return {};
  }
  // An optional value: taken when the next field looks like a number.
  LineError optional_real(double& value) {
    if (next_ >= fields_.count() || !looks_numeric(fields_[next_])) return {};
    const std::string_view field = fields_[next_++];
    if (Reason r = read_real(field, value)) return {r, field};
    return {};
  }
  // The rest fields: they begin with a field that is not a number, so that
  // a number too many is told from a note.
  LineError rest(std::string_view& rest) {
    if (next_ < fields_.count() && looks_numeric(fields_[next_])) {
      return {"too many values", fields_[next_]};
    }
    rest = fields_.from(next_);
    return {};
  }
  bool next_is_zone() const {
    std::int32_t number = 0;
    bool south = false;
    return next_ < fields_.count() &&
           parse_zone_field(fields_[next_], number, south);
  }
  bool next_has_colon() const {
    return next_ < fields_.count() &&
           fields_[next_].find(':') != std::string_view::npos;
  }

 private:
  const LineFields& fields_;
  std::size_t next_;
};

LineError check_latitude(double value, double most, Reason what,
                         std::string_view field) {
  if (std::fabs(value) > most) return {what, field};
  return {};
}

// Minutes or seconds of an angle: 0 to 60, 60 itself included (a field
// that rounds to a whole minute shows 60 seconds).
LineError check_sixty(double value, Reason what, std::string_view field) {
  if (!(value >= 0.0 && value <= 60.0)) return {what, field};
  return {};
}

// One angle in degrees, minutes and seconds, as three fields or one
// [-]D:MM:SS.sss field, joined into grads as the dialog joins them. `deg`
// receives the signed degrees for the zone choice.
LineError read_dms_angle(Cursor& c, bool colon, Reason what, double& grads,
                         double& deg, std::string_view& shown) {
  std::string_view d_field, m_field, s_field;
  if (colon) {
    if (LineError e = c.need(shown, what)) return e;
    const std::size_t first = shown.find(':');
    const std::size_t second = shown.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos ||
        shown.find(':', second + 1) != std::string_view::npos) {
      return {"not an angle D:MM:SS", shown};
    }
    d_field = shown.substr(0, first);
    m_field = shown.substr(first + 1, second - first - 1);
    s_field = shown.substr(second + 1);
  } else {
    if (LineError e = c.need(d_field, what)) return e;
    if (LineError e = c.need(m_field, what)) return e;
    if (LineError e = c.need(s_field, what)) return e;
    shown = d_field;
  }
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  bool degrees_minus = false;
  bool minutes_minus = false;
  double seconds = 0.0;
  if (Reason r = read_whole(d_field, degrees, degrees_minus)) {
    return {r, d_field};
  }
  if (Reason r = read_whole(m_field, minutes, minutes_minus)) {
    return {r, m_field};
  }
  if (Reason r = read_real(s_field, seconds)) return {r, s_field};
  if (LineError e = check_sixty(minutes_minus ? -1.0 : minutes,
                                "minutes outside 0-60", m_field)) {
    return e;
  }
  if (LineError e = check_sixty(seconds, "seconds outside 0-60", s_field)) {
    return e;
  }
  std::int32_t sign = 0;
  grads = forms::dms_join(degrees, degrees_minus, minutes, seconds, sign);
  // The degrees before the division into grads, for the latitude's bound
  // and the zone: 90 degrees typed is 90, whatever 100 grads times 0.9 is.
  deg = (std::fabs(static_cast<double>(degrees)) +
         (minutes + seconds / 60) / 60) *
        sign;
  return {};
}

// A zone field of a UTM line: 1..60, or 0 (UPS) with --exact.
LineError zone_of_field(const Options& o, std::string_view field, Station& s) {
  if (!parse_zone_field(field, s.zone, s.south)) {
    return {"not a zone (31n, 31s)", field};
  }
  if (s.zone == globe::kUps && !o.exact) {
    return {"UPS zone needs --exact", field};
  }
  if (s.zone > 60) return {"zone outside 1-60", field};
  return {};
}

LineError read_utm(const Options& o, Cursor& c, Station& s) {
  if (o.zone.automatic) {
    std::string_view field;
    if (LineError e = c.need(field, "expected ZONE EASTING NORTHING")) {
      return e;
    }
    if (LineError e = zone_of_field(o, field, s)) return e;
  } else if (c.next_is_zone()) {
    // A line in a zone of its own, re-projected into the option's.
    std::string_view field;
    if (LineError e = c.need(field, "expected ZONE EASTING NORTHING")) {
      return e;
    }
    if (LineError e = zone_of_field(o, field, s)) return e;
    s.reproject = true;
  } else {
    s.zone = o.zone.number;
    s.south = o.zone.south;
  }
  const Reason what = "expected EASTING NORTHING";
  if (LineError e = c.real(s.xutm, what)) return e;
  if (LineError e = c.real(s.yutm, what)) return e;
  return c.optional_real(s.alt);
}

LineError read_mgrs(const Options& o, Cursor& c, Station& s) {
  std::string_view field;
  if (LineError e = c.need(field, "expected MGRS")) return e;
  globe::Zone zone;
  std::int32_t digits = 0;
  if (globe::from_mgrs(field, zone, s.xutm, s.yutm, digits) !=
      globe::MgrsOutcome::ok) {
    return {"not an MGRS reference", field};
  }
  if (zone.number == globe::kUps && !o.exact) {
    return {"UPS reference needs --exact", field};
  }
  s.zone = zone.number;
  s.south = zone.south;
  s.reproject = !o.zone.automatic;
  return c.optional_real(s.alt);
}

LineError read_geographic(const Options& o, Cursor& c, Station& s) {
  const Reason what = "expected LONGITUDE LATITUDE";
  double lon = 0.0;
  double lat = 0.0;
  std::string_view lat_field;
  if (o.from == Form::dms) {
    const bool colon = c.next_has_colon();
    std::string_view lon_field;
    if (LineError e =
            read_dms_angle(c, colon, what, s.lon, s.zone_lon, lon_field)) {
      return e;
    }
    double lat_deg = 0.0;
    if (LineError e =
            read_dms_angle(c, colon, what, s.lat, lat_deg, lat_field)) {
      return e;
    }
    if (LineError e = check_latitude(lat_deg, kMostLatitudeDegrees,
                                     "latitude beyond 90 degrees", lat_field)) {
      return e;
    }
    s.zone_lat = lat_deg;
    return c.optional_real(s.alt);
  }
  if (LineError e = c.real(lon, what)) return e;
  if (LineError e = c.need(lat_field, what)) return e;
  if (Reason r = read_real(lat_field, lat)) return {r, lat_field};
  if (o.from == Form::grads) {
    if (LineError e = check_latitude(lat, kMostLatitudeGrads,
                                     "latitude beyond 100 grads", lat_field)) {
      return e;
    }
    s.lon = lon;
    s.lat = lat;
    s.zone_lon = lon * geodesy::kDegreesPerGrad;
    s.zone_lat = lat * geodesy::kDegreesPerGrad;
  } else {
    if (LineError e = check_latitude(lat, kMostLatitudeDegrees,
                                     "latitude beyond 90 degrees", lat_field)) {
      return e;
    }
    s.lon = forms::from_decimal_degrees(lon);
    s.lat = forms::from_decimal_degrees(lat);
    s.zone_lon = lon;
    s.zone_lat = lat;
  }
  return c.optional_real(s.alt);
}

LineError read_xyz(Cursor& c, Station& s) {
  const Reason what = "expected X Y Z";
  if (LineError e = c.real(s.x, what)) return e;
  if (LineError e = c.real(s.y, what)) return e;
  return c.real(s.z, what);
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

LineError choose_zone(const Options& o, Station& s) {
  if (!o.zone.automatic) {
    s.zone = o.zone.number;
    s.south = o.zone.south;
    return {};
  }
  s.south = s.zone_lat < 0.0;
  if (o.zone.nearest) {
    s.zone = globe::nearest_zone(s.zone_lon);
    return {};
  }
  s.zone = globe::standard_zone(s.zone_lat, s.zone_lon);
  if (s.zone == globe::kUps && !o.exact) {
    return {"beyond UTM (80 south to 84 north): UPS needs --exact", {}};
  }
  return {};
}

LineError write_mgrs(const Options& o, Station& s) {
  thread_local std::string text;
  switch (globe::to_mgrs({s.zone, s.south}, s.xutm, s.yutm, s.zone_lat,
                         mgrs_digits(o), text)) {
    case globe::MgrsOutcome::ok:
      break;
    case globe::MgrsOutcome::outside_grid:
    case globe::MgrsOutcome::not_mgrs:
      return {"outside the MGRS squares of its zone", {}};
  }
  s.mgrs_size = text.copy(s.mgrs.data(), s.mgrs.size());
  return {};
}

LineError read_station(const Options& o, const LineFields& fields, Station& s) {
  s = Station{};
  std::size_t first = 0;
  if (o.names) s.name = fields[first++];
  Cursor c(fields, first);
  LineError e;
  switch (o.from) {
    case Form::utm:
      e = read_utm(o, c, s);
      break;
    case Form::grads:
    case Form::degrees:
    case Form::dms:
      e = read_geographic(o, c, s);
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

LineError solve_station(const Options& o, Station& s) {
  if (o.exact) return solve_exact(o, s);
  const bool records = o.format == Format::records;
  const Forms& to = o.to;
  geodesy::Comob block{};
  geodesy::set_wgs84(block, o.zone.automatic ? 0 : o.zone.number);
  const bool grid_in = o.from == Form::utm || o.from == Form::mgrs;
  const bool want_utm =
      records || to.has(Form::utm) || to.has(Form::scale) || to.has(Form::mgrs);
  if (grid_in) {
    block.zone = s.zone;
    geodesy::utmgeo(block, s.xutm, s.yutm, s.lon, s.lat, s.south ? -1 : 1);
    s.zone_lon = s.lon * geodesy::kDegreesPerGrad;
    s.zone_lat = s.lat * geodesy::kDegreesPerGrad;
  } else if (o.from == Form::xyz) {
    geodesy::centrgeo(block, s.x, s.y, s.z, s.lon, s.lat, s.alt);
    if (std::fabs(s.lat) > kMostLatitudeGrads) {
      return {"no latitude: the point lies deep inside the earth", {}};
    }
    s.zone_lon = s.lon * geodesy::kDegreesPerGrad;
    s.zone_lat = s.lat * geodesy::kDegreesPerGrad;
  }
  // The northing from the equator, which the scale factor takes.
  double from_equator = s.south ? geodesy::kFalseNorthing - s.yutm : s.yutm;
  if ((!grid_in || s.reproject) && (want_utm || to.has(Form::convergence))) {
    if (LineError e = choose_zone(o, s)) return e;
    block.zone = s.zone;
    if (records) {
      // The dialog's rule: the false northing by the latitude's sign.
      geodesy::geoutm(block, s.lon, s.lat, s.xutm, s.yutm);
    } else {
      geodesy::geoutm_from_equator(block, s.lon, s.lat, s.xutm, from_equator);
      // The same addition as the dialog's, so that a station south of the
      // equator comes out with the same bits.
      s.yutm = s.south ? from_equator + geodesy::kFalseNorthing : from_equator;
    }
  }
  if (to.has(Form::scale) && !records) {
    s.k = geodesy::echutm(block, s.xutm, from_equator);
  }
  if (to.has(Form::convergence)) {
    s.gamma = geodesy::convutm(block, s.lon, s.lat) * geodesy::kDegreesPerGrad;
  }
  if (o.from != Form::xyz && (records || to.has(Form::xyz))) {
    geodesy::geocentr(block, s.lon, s.lat, s.alt, s.x, s.y, s.z);
  }
  s.londec = forms::to_decimal_degrees(s.lon);
  s.latdec = forms::to_decimal_degrees(s.lat);
  s.dlon = forms::dms_split(s.londec);
  s.dlat = forms::dms_split(s.latdec);
  if (!all_finite(s)) return {"no finite result", {}};
  if (to.has(Form::mgrs)) return write_mgrs(o, s);
  return {};
}

bool all_finite(const Station& s) {
  return finite(s.lon) && finite(s.lat) && finite(s.alt) && finite(s.xutm) &&
         finite(s.yutm) && finite(s.x) && finite(s.y) && finite(s.z) &&
         finite(s.k) && finite(s.gamma);
}

}  // namespace convert
