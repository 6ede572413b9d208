#include "convert/geographic_read.h"

#include <cmath>
#include <cstdint>

#include "convert/angle_text.h"
#include "forms/angles.h"
#include "geodesy/geodesy.h"

namespace convert {
namespace {

constexpr double kMostLatitudeDegrees = 90.0;
// Longitudes are taken from a turn and a half west to just short of a turn
// and a half east, which covers a longitude counted either way from any
// meridian; beyond, the angle is more likely a slip than a station, and far
// beyond it the sines and cosines of the projection are noise.
constexpr double kLeastLongitudeDegrees = -540.0;
constexpr double kLeastLongitudeGrads = -600.0;
constexpr Reason kLongitudeOutsideDegrees =
    "longitude outside -540 to 540 degrees";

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

LineError read_geographic(const Options& o, Cursor& c, Station& s) {
  const Reason what = "expected LONGITUDE LATITUDE";
  double lon = 0.0;
  double lat = 0.0;
  std::string_view lat_field;
  if (o.from == Form::dms) {
    const bool colon = c.next_has_colon();
    std::string_view lon_field;
    if (LineError e = read_dms_angle(c, colon, what, s.coords.grads.lon,
                                     s.zone_lon, lon_field)) {
      return e;
    }
    if (LineError e = check_longitude(s.zone_lon, kLeastLongitudeDegrees,
                                      kLongitudeOutsideDegrees, lon_field)) {
      return e;
    }
    double lat_deg = 0.0;
    if (LineError e = read_dms_angle(c, colon, what, s.coords.grads.lat,
                                     lat_deg, lat_field)) {
      return e;
    }
    if (LineError e = check_latitude(lat_deg, kMostLatitudeDegrees,
                                     "latitude beyond 90 degrees", lat_field)) {
      return e;
    }
    s.zone_lat = lat_deg;
    return c.optional_real(s.coords.height);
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
    s.coords.grads = {lon, lat};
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
    s.coords.grads = {forms::from_decimal_degrees(lon),
                      forms::from_decimal_degrees(lat)};
    s.zone_lon = lon;
    s.zone_lat = lat;
  }
  return c.optional_real(s.coords.height);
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
  const Reason what = o.order == Order::latlon ? "expected LATITUDE LONGITUDE"
                                               : "expected LONGITUDE LATITUDE";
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
  s.coords.grads = {lon.grads, lat.grads};
  s.zone_lon = lon.degrees;
  s.zone_lat = lat.degrees;
  return c.optional_real(s.coords.height);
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

}  // namespace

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
        ((!e.field.empty() &&
          c.field_holding(e.field) > c.field_holding(first.field)) ||
         written_marks(first.field));
    return first && !further ? first : e;
  }
  c.resume(written);
  return {};
}

}  // namespace convert
