// The legacy method over the pure geodetic routines, each station taken the
// way the filter takes it, so that both give the same bits: the zone picked
// by the longitude as the caller gave it in degrees, the northing formed
// from the equator and the false northing added by the hemisphere chosen.
#include "utmgeo3d/converter.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "forms/angles.h"
#include "geodesy/geodesy.h"
#include "lib/station_steps.h"
#include "utmgeo3d/angles.h"

namespace utmgeo3d {
namespace {

constexpr double kMostLatitudeGrads = 100.0;
constexpr double kMostLatitudeDegrees = 90.0;
constexpr std::int32_t kLastZone = 60;
// A turn and a half either way: a longitude counted from any meridian, in
// either direction, and no farther, where an angle is more likely a slip.
constexpr double kLeastLongitudeDegrees = -540.0;
constexpr double kLeastLongitudeGrads = -600.0;

// In [least, -least); NaN is outside too.
bool longitude_in_range(double lon, double least) {
  return lon >= least && lon < -least;
}

// The northing of either pole: the meridian arc to 90 degrees scaled by
// k0. A northing farther from the equator lies on no meridian.
double pole_northing() {
  static const double northing = [] {
    geodesy::Comob block{};
    geodesy::set_wgs84(block, 0);
    return block.k0 * geodesy::arcme(block, block.pi / 2.0);
  }();
  return northing;
}

bool zone_in_range(std::int32_t zone) { return zone >= 1 && zone <= kLastZone; }

// The parameter block of each zone 0..60, filled once: a batch reads one
// per station and per routine.
const geodesy::Comob& wgs84(std::int32_t zone) {
  static const auto kBlocks = [] {
    std::array<geodesy::Comob, kLastZone + 1> all{};
    for (std::size_t z = 0; z < all.size(); ++z) {
      geodesy::set_wgs84(all[z], static_cast<std::int32_t>(z));
    }
    return all;
  }();
  return kBlocks[static_cast<std::size_t>(zone)];
}

bool sixty_or_less(double value) { return value >= 0.0 && value <= 60.0; }

Status check_dms(const Dms& angle) {
  if (!sixty_or_less(angle.minutes)) return Status::minutes_out_of_range;
  if (!sixty_or_less(angle.seconds)) return Status::seconds_out_of_range;
  return Status::ok;
}

Status check_method(Method method) {
  switch (method) {
    case Method::legacy:
      return Status::ok;
    case Method::exact:
      return Status::not_built;
  }
  return Status::not_built;
}

// The zone and hemisphere a geographic station is projected into.
Status choose_zone(const Zoning& zoning, double zone_lon, double lat,
                   Utm& utm) {
  switch (zoning.rule) {
    case ZoneRule::forced:
      if (!zone_in_range(zoning.zone)) return Status::zone_out_of_range;
      utm.zone = zoning.zone;
      utm.hemisphere = zoning.hemisphere;
      return Status::ok;
    case ZoneRule::band:
      utm.zone = band_zone(zone_lon);
      utm.hemisphere = lat < 0.0 ? Hemisphere::south : Hemisphere::north;
      return Status::ok;
    case ZoneRule::standard:
    case ZoneRule::nearest:
      return Status::not_built;
  }
  return Status::not_built;
}

// Projects grads into the chosen zone; `from_equator` receives the
// northing before the false northing, which the scale factor takes.
Status project(const Zoning& zoning, double zone_lon, Station& s,
               double& from_equator) {
  if (const Status st = choose_zone(zoning, zone_lon, s.grads.lat, s.utm);
      st != Status::ok) {
    return st;
  }
  const geodesy::Comob& block = wgs84(s.utm.zone);
  geodesy::geoutm_from_equator(block, s.grads.lon, s.grads.lat, s.utm.easting,
                               from_equator);
  // The same addition as the dialog's, so that a station south of the
  // equator comes out with the same bits.
  s.utm.northing = s.utm.hemisphere == Hemisphere::south
                       ? from_equator + geodesy::kFalseNorthing
                       : from_equator;
  return Status::ok;
}

void angle_forms(Forms want, Station& s) {
  if (!want.has(Form::degrees) && !want.has(Form::dms)) return;
  s.degrees = {forms::to_decimal_degrees(s.grads.lon),
               forms::to_decimal_degrees(s.grads.lat)};
  if (want.has(Form::dms)) {
    s.lon_dms = dms_from_degrees(s.degrees.lon);
    s.lat_dms = dms_from_degrees(s.degrees.lat);
  }
}

// The values a conversion reached: what it did not compute may hold
// anything.
bool all_finite(Forms want, const Station& s) {
  const auto finite = [](std::initializer_list<double> values) {
    bool all = true;
    for (const double v : values) all = all && std::isfinite(v);
    return all;
  };
  return finite({s.grads.lon, s.grads.lat, s.height}) &&
         (!(want.has(Form::utm) || want.has(Form::scale)) ||
          finite({s.utm.easting, s.utm.northing})) &&
         (!want.has(Form::geocentric) || finite({s.xyz.x, s.xyz.y, s.xyz.z})) &&
         (!want.has(Form::scale) || std::isfinite(s.scale));
}

// Which steps a station still needs once its grads and height are known.
struct Steps {
  bool project;     // to UTM, and the scale factor there
  bool geocentric;  // to X, Y, Z
};

// Everything after the station's grads and height: `zone_lon` is the
// longitude in degrees that picks the zone.
Status finish(const Zoning& zoning, Forms want, Steps steps, double zone_lon,
              Station& s) {
  const bool to_utm = want.has(Form::utm) || want.has(Form::scale);
  if (steps.project && to_utm) {
    double from_equator = 0.0;
    if (const Status st = project(zoning, zone_lon, s, from_equator);
        st != Status::ok) {
      return st;
    }
    if (want.has(Form::scale)) {
      s.scale = geodesy::echutm(wgs84(s.utm.zone), s.utm.easting, from_equator);
    }
  }
  if (steps.geocentric && want.has(Form::geocentric)) {
    geodesy::geocentr(wgs84(0), s.grads.lon, s.grads.lat, s.height, s.xyz.x,
                      s.xyz.y, s.xyz.z);
  }
  angle_forms(want, s);
  return all_finite(want, s) ? Status::ok : Status::not_finite;
}

}  // namespace

namespace lib {

Status from_grads(const Converter& c, LonLat grads, double height,
                  Station& out) {
  if (const Status st = check_method(c.method()); st != Status::ok) return st;
  if (!longitude_in_range(grads.lon, kLeastLongitudeGrads)) {
    return Status::longitude_out_of_range;
  }
  if (std::fabs(grads.lat) > kMostLatitudeGrads) {
    return Status::latitude_out_of_range;
  }
  out.grads = grads;
  out.height = height;
  return finish(c.zoning(), c.forms(), {true, true},
                grads.lon * geodesy::kDegreesPerGrad, out);
}

Status from_degrees(const Converter& c, LonLat degrees, double height,
                    Station& out) {
  if (const Status st = check_method(c.method()); st != Status::ok) return st;
  if (!longitude_in_range(degrees.lon, kLeastLongitudeDegrees)) {
    return Status::longitude_out_of_range;
  }
  if (std::fabs(degrees.lat) > kMostLatitudeDegrees) {
    return Status::latitude_out_of_range;
  }
  out.grads = {forms::from_decimal_degrees(degrees.lon),
               forms::from_decimal_degrees(degrees.lat)};
  out.height = height;
  return finish(c.zoning(), c.forms(), {true, true}, degrees.lon, out);
}

Status from_dms(const Converter& c, const Dms& lon, const Dms& lat,
                double height, Station& out) {
  if (const Status st = check_method(c.method()); st != Status::ok) return st;
  if (const Status st = check_dms(lon); st != Status::ok) return st;
  if (!longitude_in_range(degrees_from_dms(lon), kLeastLongitudeDegrees)) {
    return Status::longitude_out_of_range;
  }
  if (const Status st = check_dms(lat); st != Status::ok) return st;
  if (std::fabs(degrees_from_dms(lat)) > kMostLatitudeDegrees) {
    return Status::latitude_out_of_range;
  }
  out.grads = {grads_from_dms(lon), grads_from_dms(lat)};
  out.height = height;
  return finish(c.zoning(), c.forms(), {true, true}, degrees_from_dms(lon),
                out);
}

Status from_utm(const Converter& c, const Utm& utm, double height,
                Station& out) {
  if (const Status st = check_method(c.method()); st != Status::ok) return st;
  if (!zone_in_range(utm.zone)) return Status::zone_out_of_range;
  const bool south = utm.hemisphere == Hemisphere::south;
  if (const double from_equator =
          south ? geodesy::kFalseNorthing - utm.northing : utm.northing;
      std::fabs(from_equator) > pole_northing()) {
    return Status::northing_beyond_pole;
  }
  const geodesy::Comob& block = wgs84(utm.zone);
  out.utm = utm;
  out.height = height;
  geodesy::utmgeo(block, utm.easting, utm.northing, out.grads.lon,
                  out.grads.lat, south ? -1 : 1);
  if (c.forms().has(Form::scale)) {
    const double from_equator =
        south ? geodesy::kFalseNorthing - utm.northing : utm.northing;
    out.scale = geodesy::echutm(block, utm.easting, from_equator);
  }
  return finish(c.zoning(), c.forms(), {false, true}, 0.0, out);
}

Status from_geocentric(const Converter& c, const Geocentric& xyz,
                       Station& out) {
  if (const Status st = check_method(c.method()); st != Status::ok) return st;
  out.xyz = xyz;
  geodesy::centrgeo(wgs84(0), xyz.x, xyz.y, xyz.z, out.grads.lon, out.grads.lat,
                    out.height);
  if (std::fabs(out.grads.lat) > kMostLatitudeGrads) {
    return Status::inside_earth;
  }
  return finish(c.zoning(), c.forms(), {true, false},
                out.grads.lon * geodesy::kDegreesPerGrad, out);
}

}  // namespace lib

Converter::Converter(Method method, Zoning zoning, Forms want)
    : method_(method), zoning_(zoning), want_(want) {}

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

Status Converter::from_utm(const Utm& utm, double height, Station& out) const {
  out = Station{};
  return lib::from_utm(*this, utm, height, out);
}

Status Converter::from_geocentric(const Geocentric& xyz, Station& out) const {
  out = Station{};
  return lib::from_geocentric(*this, xyz, out);
}

}  // namespace utmgeo3d
