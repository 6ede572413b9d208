#include "convert/station.h"

#include <cmath>

#include "convert/angle_text.h"
#include "convert/zone_text.h"
#include "geodesy/geodesy.h"
#include "globe/mgrs.h"
#include "globe/zones.h"

namespace convert {
namespace {

constexpr double kMostLatitudeGrads = 100.0;
constexpr double kMostLatitudeDegrees = 90.0;
// Longitudes are taken from a turn and a half west to just short of a turn
// and a half east, which covers a longitude counted either way from any
// meridian; beyond, the angle is more likely a slip than a station, and far
// beyond it the sines and cosines of the projection are noise.
constexpr double kLeastLongitudeDegrees = -540.0;
constexpr double kLeastLongitudeGrads = -600.0;
constexpr Reason kLongitudeOutsideDegrees =
    "longitude outside -540 to 540 degrees";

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
  // One past the run of fields, from the next one on, that look like
  // numbers: the station's values and any too many, up to the rest.
  std::size_t numbers_end() const {
    std::size_t end = next_;
    while (end < fields_.count() && looks_numeric(fields_[end])) ++end;
    if (end == fields_.count() && fields_.more() &&
        looks_numeric(fields_.from(end))) {
      ++end;
    }
    return end;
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
    rest = fields_.from(next_);
    if (numbers_end() != next_) {
      // Past the fields cut, the first of the rest is the one too many.
      const std::string_view extra =
          next_ < fields_.count() ? fields_[next_]
                                  : rest.substr(0, rest.find_first_of(" \t,"));
      return {"too many values", extra};
    }
    return {};
  }
  bool next_is_zone() const {
    ZoneText z;
    return next_ < fields_.count() &&
           read_zone_text(fields_[next_], z) == nullptr;
  }
  bool next_has_colon() const {
    return next_ < fields_.count() &&
           fields_[next_].find(':') != std::string_view::npos;
  }
  // Whether the next field is a bare number: digits, a sign, a point.
  bool next_is_plain() const {
    return next_ < fields_.count() && !fields_[next_].empty() &&
           fields_[next_].find_first_not_of("+-.0123456789") ==
               std::string_view::npos;
  }
  // Goes on from where `other`, a copy of this one, has got to.
  void resume(const Cursor& other) { next_ = other.next_; }

 private:
  const LineFields& fields_;
  std::size_t next_;
};

// A longitude in [least, -least): NaN is outside too.
LineError check_longitude(double value, double least, Reason what,
                          std::string_view field) {
  if (!(value >= least && value < -least)) return {what, field};
  return {};
}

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
  s.zone = z.number;
  s.south = z.south;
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
    s.zone = o.zone.number;
    s.south = o.zone.south;
  }
  const Reason what = "expected EASTING NORTHING";
  if (LineError e = c.real(s.xutm, what)) return e;
  std::string_view northing;
  if (LineError e = c.need(northing, what)) return e;
  if (Reason r = read_real(northing, s.yutm)) return {r, northing};
  const double from_equator =
      s.south ? geodesy::kFalseNorthing - s.yutm : s.yutm;
  if (s.zone != globe::kUps && std::fabs(from_equator) > pole_northing()) {
    return {"northing beyond the pole", northing};
  }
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
    if (LineError e = check_longitude(s.zone_lon, kLeastLongitudeDegrees,
                                      kLongitudeOutsideDegrees, lon_field)) {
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
  std::string_view lon_field;
  if (LineError e = c.need(lon_field, what)) return e;
  if (Reason r = read_real(lon_field, lon)) return {r, lon_field};
  if (LineError e = c.need(lat_field, what)) return e;
  if (Reason r = read_real(lat_field, lat)) return {r, lat_field};
  if (o.from == Form::grads) {
    if (LineError e =
            check_longitude(lon, kLeastLongitudeGrads,
                            "longitude outside -600 to 600 grads", lon_field)) {
      return e;
    }
    if (LineError e = check_latitude(lat, kMostLatitudeGrads,
                                     "latitude beyond 100 grads", lat_field)) {
      return e;
    }
    s.lon = lon;
    s.lat = lat;
    s.zone_lon = lon * geodesy::kDegreesPerGrad;
    s.zone_lat = lat * geodesy::kDegreesPerGrad;
  } else {
    if (LineError e = check_longitude(lon, kLeastLongitudeDegrees,
                                      kLongitudeOutsideDegrees, lon_field)) {
      return e;
    }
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

// One angle of a geographic line as people write it: hemisphere letters,
// marks or colons, or a bare number; in grads a number alone, and for
// --from dms a bare number is the degrees of three fields d m s.
LineError read_written_angle(const Options& o, Cursor& c, Reason what,
                             AngleText& a, std::string_view& shown) {
  a = AngleText{};
  if (o.from == Form::dms && c.next_is_plain()) {
    return read_dms_angle(c, false, what, a.grads, a.degrees, shown);
  }
  if (LineError e = c.need(shown, what)) return e;
  if (o.from == Form::grads) {
    if (Reason r = read_real(shown, a.grads)) return {r, shown};
    a.degrees = a.grads * geodesy::kDegreesPerGrad;
    return {};
  }
  if (Reason r = read_angle_text(shown, a)) return {r, shown};
  return {};
}

// A geographic line in either order, its angles written as people write
// them: hemisphere letters put an angle on their axis whatever the order.
LineError read_written(const Options& o, Cursor& c, Station& s) {
  const Reason what = "expected LONGITUDE LATITUDE";
  AngleText a;
  AngleText b;
  std::string_view a_field;
  std::string_view b_field;
  if (LineError e = read_written_angle(o, c, what, a, a_field)) return e;
  if (LineError e = read_written_angle(o, c, what, b, b_field)) return e;
  if (a.axis != Axis::any && a.axis == b.axis) {
    return {a.axis == Axis::latitude ? "two latitudes (N, S)"
                                     : "two longitudes (E, W)",
            b_field};
  }
  const bool a_is_latitude =
      a.axis == Axis::latitude || b.axis == Axis::longitude ||
      (a.axis == Axis::any && b.axis == Axis::any && o.order == Order::latlon);
  const AngleText& lon = a_is_latitude ? b : a;
  const AngleText& lat = a_is_latitude ? a : b;
  const std::string_view lon_field = a_is_latitude ? b_field : a_field;
  const std::string_view lat_field = a_is_latitude ? a_field : b_field;
  if (o.from == Form::grads) {
    if (LineError e =
            check_longitude(lon.grads, kLeastLongitudeGrads,
                            "longitude outside -600 to 600 grads", lon_field)) {
      return e;
    }
    if (LineError e = check_latitude(lat.grads, kMostLatitudeGrads,
                                     "latitude beyond 100 grads", lat_field)) {
      return e;
    }
  } else {
    if (LineError e = check_longitude(lon.degrees, kLeastLongitudeDegrees,
                                      kLongitudeOutsideDegrees, lon_field)) {
      return e;
    }
    if (LineError e = check_latitude(lat.degrees, kMostLatitudeDegrees,
                                     "latitude beyond 90 degrees", lat_field)) {
      return e;
    }
  }
  s.lon = lon.grads;
  s.lat = lat.grads;
  s.zone_lon = lon.degrees;
  s.zone_lat = lat.degrees;
  return c.optional_real(s.alt);
}

// Whether a field holds what only a written angle holds: a hemisphere
// letter or a mark. A number (1e300, NaN), whatever its letters, is not
// written so.
bool written_marks(std::string_view field) {
  double unused = 0.0;
  const Reason as_number = read_real(field, unused);
  if (as_number == nullptr || std::string_view(as_number) == "not finite") {
    return false;
  }
  for (const std::string_view mark :
       {"\u00b0", "\u00ba", "\u2032", "\u2033", "\u2019", "\u201d"}) {
    if (field.find(mark) != std::string_view::npos) return true;
  }
  return field.find_first_of("NSEWnsewdDmM'\"") != std::string_view::npos;
}

// The angles of a geographic line. Longitude first with plain numbers is
// read as it always was, on the quick path; a line it refuses is tried
// again as people write angles. When that fails too, the first reason
// stands, so that a line of plain numbers is refused as before, unless the
// line was written with letters or marks or the second reading got past
// the field the first stopped at (45N 2N).
LineError read_angles(const Options& o, Cursor& c, Station& s) {
  Cursor written = c;
  LineError first;
  if (o.order == Order::lonlat) {
    first = read_geographic(o, c, s);
    if (!first || o.from == Form::grads) return first;
  }
  if (LineError e = read_written(o, written, s)) {
    const bool further =
        first && !first.field.empty() &&
        (e.field.data() > first.field.data() || written_marks(first.field));
    return first && !further ? first : e;
  }
  c.resume(written);
  return {};
}

LineError read_xyz(Cursor& c, Station& s) {
  const Reason what = "expected X Y Z";
  if (LineError e = c.real(s.x, what)) return e;
  if (LineError e = c.real(s.y, what)) return e;
  return c.real(s.z, what);
}

// Numbers parted by a comma in one place and by blanks in another: a
// comma typed for a decimal point splits one number into two, which a line
// parted the same way throughout cannot be told from. The separators
// before the first number (after a name) and after the last (before the
// rest) may be anything.
LineError check_separators(const LineFields& fields, std::size_t first,
                           std::size_t end) {
  bool comma = false;
  bool blank = false;
  for (std::size_t i = first + 1; i < end; ++i) {
    (fields.comma_before(i) ? comma : blank) = true;
  }
  if (comma && blank) return {"a comma inside a number? (decimal comma)", {}};
  return {};
}

bool finite(double v) { return std::isfinite(v); }

// Each value of the station: one that is not finite is no result.
bool all_finite(const Station& s) {
  return finite(s.lon) && finite(s.lat) && finite(s.alt) && finite(s.xutm) &&
         finite(s.yutm) && finite(s.x) && finite(s.y) && finite(s.z) &&
         finite(s.k) && finite(s.gamma);
}

// A band letter on the line, or on --zone, must suit the latitude.
LineError check_band(const Options& o, const Station& s) {
  const char band =
      s.band != 0 ? s.band : (o.zone.automatic ? '\0' : o.zone.band);
  if (band == 0 || band_holds(band, s.latdec)) return {};
  return {"latitude outside the zone's band", s.zone_field};
}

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
  return finish_station(o, s);
}

LineError finish_station(const Options& o, Station& s) {
  if (!all_finite(s)) return {"no finite result", {}};
  if (LineError e = check_band(o, s)) return e;
  if (o.to.has(Form::mgrs)) return write_mgrs(o, s);
  return {};
}

}  // namespace convert
