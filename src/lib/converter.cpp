// A station read as the filter reads it (the same ranges refused, the
// zone picked by the degrees as the caller gave them), then converted by
// the Converter's method.
#include "utmgeo3d/converter.h"

#include <cmath>
#include <cstdint>

#include "forms/angles.h"
#include "geodesy/geodesy.h"
#include "globe/zones.h"
#include "lib/solve.h"
#include "lib/station_steps.h"
#include "utmgeo3d/angles.h"

namespace utmgeo3d {
namespace lib {
namespace {

constexpr double kMostLatitudeGrads = 100.0;
constexpr double kMostLatitudeDegrees = 90.0;
// A turn and a half either way: a longitude counted from any meridian, in
// either direction, and no farther, where an angle is more likely a slip.
constexpr double kLeastLongitudeDegrees = -540.0;
// The same turn and a half in grads: 540 x 400 / 360 = 600.
constexpr double kLeastLongitudeGrads = -600.0;

// In [least, -least); NaN is outside too.
bool longitude_in_range(double lon, double least) {
  return lon >= least && lon < -least;
}

// The northing of either pole: the meridian arc to 90 degrees scaled by
// k0. A northing farther from the equator lies on no meridian.
double pole_northing() {
  // Computed once, at the first call. The language makes the initialisation of a local static wait
  // for one thread, which matters because batch threads can arrive here together.
  static const double northing = [] {
    geodesy::Comob block{};
    geodesy::set_wgs84(block, 0);
    return block.k0 * geodesy::arcme(block, block.pi / 2.0);
  }();
  return northing;
}

// 60 itself is accepted, so 59 minutes 60 seconds reads as one whole degree. NaN fails both
// comparisons and is refused.
bool sixty_or_less(double value) { return value >= 0.0 && value <= 60.0; }

Status check_dms(const Dms& angle) {
  if (!sixty_or_less(angle.minutes)) return Status::minutes_out_of_range;
  if (!sixty_or_less(angle.seconds)) return Status::seconds_out_of_range;
  return Status::ok;
}

// The common end of the three readers of angles. They must set the grads and height of `s` first:
// the legacy method projects from the grads and uses `where` to choose the zone, while the exact
// method projects `where` itself.
Status geographic(const Converter& c, ZoneDegrees where, Station& s) {
  switch (c.method()) {
    case Method::legacy:
      return legacy_from_geographic(c, where, FalseNorthing::by_hemisphere, s);
    case Method::exact:
      return exact_from_geographic(c, where, s);
  }
  return Status::ok;
}

}  // namespace

Status from_grads(const Converter& c, LonLat grads, double height,
                  Station& out) {
  if (!longitude_in_range(grads.lon, kLeastLongitudeGrads)) {
    return Status::longitude_out_of_range;
  }
  if (std::fabs(grads.lat) > kMostLatitudeGrads) {
    return Status::latitude_out_of_range;
  }
  out.grads = grads;
  out.height = height;
  return geographic(c,
                    {grads.lon * geodesy::kDegreesPerGrad,
                     grads.lat * geodesy::kDegreesPerGrad},
                    out);
}

Status from_degrees(const Converter& c, LonLat degrees, double height,
                    Station& out) {
  if (!longitude_in_range(degrees.lon, kLeastLongitudeDegrees)) {
    return Status::longitude_out_of_range;
  }
  if (std::fabs(degrees.lat) > kMostLatitudeDegrees) {
    return Status::latitude_out_of_range;
  }
  // The grads are formed for the legacy method and for output. The zone choice and the exact
  // method get the caller's degrees unchanged, so no rounding through grads can move a station
  // across a zone's edge.
  out.grads = {forms::from_decimal_degrees(degrees.lon),
               forms::from_decimal_degrees(degrees.lat)};
  out.height = height;
  return geographic(c, {degrees.lon, degrees.lat}, out);
}

// The longitude is checked completely before the latitude, so its status is the one returned when
// both are bad. The ranges are tested on the joined angle, because minutes can carry it past the
// limit: a latitude of 90 degrees 1 minute is about 90.017 and is refused.
Status from_dms(const Converter& c, const Dms& lon, const Dms& lat,
                double height, Station& out) {
  if (const Status st = check_dms(lon); st != Status::ok) return st;
  const double lon_degrees = degrees_from_dms(lon);
  if (!longitude_in_range(lon_degrees, kLeastLongitudeDegrees)) {
    return Status::longitude_out_of_range;
  }
  if (const Status st = check_dms(lat); st != Status::ok) return st;
  const double lat_degrees = degrees_from_dms(lat);
  if (std::fabs(lat_degrees) > kMostLatitudeDegrees) {
    return Status::latitude_out_of_range;
  }
  // Joined from the parts themselves, not from the degrees already rounded above.
  out.grads = {grads_from_dms(lon), grads_from_dms(lat)};
  out.height = height;
  return geographic(c, {lon_degrees, lat_degrees}, out);
}

Status from_utm(const Converter& c, const Utm& utm, double height,
                Station& out) {
  // Zone 0, UPS, passes here; the legacy method refuses it later.
  if (utm.zone < 0 || utm.zone > kLastZone) return Status::zone_out_of_range;
  const bool south = utm.hemisphere == Hemisphere::south;
  // Southern northings count down from the false northing: 9 000 000 m is 1 000 000 m from the
  // equator. The absolute value admits a station lying across the equator from its stated
  // hemisphere, whose distance comes out negative. UPS is exempt because its northings are
  // measured from a pole.
  if (const double from_equator =
          south ? geodesy::kFalseNorthing - utm.northing : utm.northing;
      utm.zone != globe::kUps && std::fabs(from_equator) > pole_northing()) {
    return Status::northing_beyond_pole;
  }
  out.utm = utm;
  out.height = height;
  switch (c.method()) {
    case Method::legacy:
      return legacy_from_utm(c, out);
    case Method::exact:
      return exact_from_utm(c, out);
  }
  return Status::ok;
}

Status from_geocentric(const Converter& c, const Geocentric& xyz,
                       Station& out) {
  // The height is not an input here: the method derives it from X, Y and Z together with the
  // latitude and longitude.
  out.xyz = xyz;
  switch (c.method()) {
    case Method::legacy:
      return legacy_from_geocentric(c, FalseNorthing::by_hemisphere, out);
    case Method::exact:
      return exact_from_geocentric(c, out);
  }
  return Status::ok;
}

}  // namespace lib

Converter::Converter(Method method, Zoning zoning, Forms want)
    : method_(method), zoning_(zoning), want_(want) {}

// Each public member resets `out` before calling its lib function, so a refused station shows
// nothing of an earlier call.
Status Converter::from_grads(LonLat grads, double height, Station& out) const {
  out = Station{};
  return lib::from_grads(*this, grads, height, out);
}

Status Converter::from_degrees(LonLat degrees, double height,
                               Station& out) const {
  out = Station{};
  return lib::from_degrees(*this, degrees, height, out);
}

Status Converter::from_dms(const Dms& lon, const Dms& lat, double height,
                           Station& out) const {
  out = Station{};
  return lib::from_dms(*this, lon, lat, height, out);
}

// `utm` must not refer to `out.utm`: the reset would overwrite it before it is read. The same
// holds for `xyz` in from_geocentric.
Status Converter::from_utm(const Utm& utm, double height, Station& out) const {
  out = Station{};
  return lib::from_utm(*this, utm, height, out);
}

Status Converter::from_geocentric(const Geocentric& xyz, Station& out) const {
  out = Station{};
  return lib::from_geocentric(*this, xyz, out);
}

}  // namespace utmgeo3d
