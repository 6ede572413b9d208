// The exact method, the library's and the filter's --exact: the
// geographic position in degrees (as the caller gave it where the input
// was in degrees), grads formed from the degrees where the input was not
// geographic.
#include "globe/exact.h"

#include <cstdint>

#include "forms/angles.h"
#include "lib/solve.h"

namespace utmgeo3d::lib {
namespace {

bool wants_grid(Forms want) {
  return want.has(Form::utm) || want.has(Form::scale) ||
         want.has(Form::convergence);
}

globe::Zone zone_of(const Utm& utm) {
  return {utm.zone, utm.hemisphere == Hemisphere::south};
}

// The form a station came in: it keeps its grads only if geographic, and
// is not made geocentric again if geocentric.
enum class Given : std::uint8_t { geographic, grid, geocentric };

Status finish(const Converter& c, ZoneDegrees where, Given given, Station& s) {
  s.degrees = {where.lon, where.lat};
  if (given != Given::geographic) {
    s.grads = {forms::from_decimal_degrees(where.lon),
               forms::from_decimal_degrees(where.lat)};
  }
  return last_steps(c.forms(), s);
}

Status geographic_steps(const Converter& c, ZoneDegrees where, Given given,
                        Station& s) {
  if (wants_grid(c.forms())) {
    if (const Status st = choose_zone(c, where, s.utm); st != Status::ok) {
      return st;
    }
    globe::Grid grid;
    globe::forward(where.lat, where.lon, zone_of(s.utm), grid);
    s.utm.easting = grid.easting;
    s.utm.northing = grid.northing;
    s.scale = grid.scale;
    s.convergence = grid.convergence;
  }
  if (given != Given::geocentric && c.forms().has(Form::geocentric)) {
    globe::to_geocentric(where.lat, where.lon, s.height, s.xyz.x, s.xyz.y,
                         s.xyz.z);
  }
  return finish(c, where, given, s);
}

}  // namespace

Status exact_from_geographic(const Converter& c, ZoneDegrees where,
                             Station& s) {
  return geographic_steps(c, where, Given::geographic, s);
}

Status exact_from_utm(const Converter& c, Station& s) {
  globe::Geographic geo;
  globe::reverse(zone_of(s.utm), s.utm.easting, s.utm.northing, geo);
  s.scale = geo.scale;
  s.convergence = geo.convergence;
  if (c.forms().has(Form::geocentric)) {
    globe::to_geocentric(geo.lat, geo.lon, s.height, s.xyz.x, s.xyz.y, s.xyz.z);
  }
  return finish(c, {geo.lon, geo.lat}, Given::grid, s);
}

Status exact_into_zone(const Converter& c, Station& s) {
  globe::Geographic geo;
  globe::reverse(zone_of(s.utm), s.utm.easting, s.utm.northing, geo);
  return geographic_steps(c, {geo.lon, geo.lat}, Given::grid, s);
}

Status exact_from_geocentric(const Converter& c, Station& s) {
  ZoneDegrees where;
  globe::from_geocentric(s.xyz.x, s.xyz.y, s.xyz.z, where.lat, where.lon,
                         s.height);
  return geographic_steps(c, where, Given::geocentric, s);
}

}  // namespace utmgeo3d::lib
