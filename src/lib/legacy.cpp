// The legacy method over the pure geodetic routines, for the library and
// the filter alike: the northing formed from the equator and the false
// northing added by the hemisphere chosen (or, for the dialog's records, by
// the latitude's sign), the convergence in grads turned into degrees.
#include <cmath>

#include "geodesy/geodesy.h"
#include "lib/solve.h"

namespace utmgeo3d::lib {
namespace {

constexpr double kMostLatitudeGrads = 100.0;

bool wants_grid(Forms want) {
  return want.has(Form::utm) || want.has(Form::scale) ||
         want.has(Form::convergence);
}

// The degrees of grads, as forms::to_decimal_degrees gives them, without a
// call for each.
LonLat degrees_of(LonLat grads) {
  return {grads.lon * geodesy::kDegreesPerGrad,
          grads.lat * geodesy::kDegreesPerGrad};
}

ZoneDegrees where_of(LonLat grads) {
  const LonLat degrees = degrees_of(grads);
  return {degrees.lon, degrees.lat};
}

bool south_of(FalseNorthing rule, const Station& s) {
  switch (rule) {
    case FalseNorthing::by_hemisphere:
      return s.utm.hemisphere == Hemisphere::south;
    case FalseNorthing::by_latitude:
      return s.grads.lat < 0.0;
  }
  return false;
}

// Projects the grads into the chosen zone; `from_equator` receives the
// northing before the false northing, which the scale factor takes.
Status project(const Converter& c, ZoneDegrees where, FalseNorthing rule,
               Station& s, double& from_equator) {
  if (const Status st = choose_zone(c, where, s.utm); st != Status::ok) {
    return st;
  }
  geodesy::geoutm_from_equator(wgs84(s.utm.zone), s.grads.lon, s.grads.lat,
                               s.utm.easting, from_equator);
  // The same addition as the dialog's, so that a station south of the
  // equator comes out with the same bits.
  s.utm.northing =
      south_of(rule, s) ? from_equator + geodesy::kFalseNorthing : from_equator;
  return Status::ok;
}

// The scale and convergence of the station's zone (chosen, or given), then
// its degrees. Inlined as geographic_steps is.
[[gnu::always_inline]] inline Status finish(const Converter& c,
                                            double from_equator, Station& s) {
  const Forms want = c.forms();
  if (want.has(Form::scale)) {
    s.scale = geodesy::echutm(wgs84(s.utm.zone), s.utm.easting, from_equator);
  }
  if (want.has(Form::convergence)) {
    s.convergence =
        geodesy::convutm(wgs84(s.utm.zone), s.grads.lon, s.grads.lat) *
        geodesy::kDegreesPerGrad;
  }
  if (want.has(Form::degrees) || want.has(Form::dms)) {
    s.degrees = degrees_of(s.grads);
  }
  return last_steps(want, s);
}

// Inlined into each of its callers, a station's few entry points, which
// then pay for one call and not two.
[[gnu::always_inline]] inline Status geographic_steps(const Converter& c,
                                                      ZoneDegrees where,
                                                      FalseNorthing rule,
                                                      bool xyz, Station& s) {
  double from_equator = 0.0;
  if (wants_grid(c.forms())) {
    if (const Status st = project(c, where, rule, s, from_equator);
        st != Status::ok) {
      return st;
    }
  }
  if (xyz && c.forms().has(Form::geocentric)) {
    geodesy::geocentr(wgs84(0), s.grads.lon, s.grads.lat, s.height, s.xyz.x,
                      s.xyz.y, s.xyz.z);
  }
  return finish(c, from_equator, s);
}

// The grads of `s.utm` in its own zone; UPS has no closed formulas.
Status inverse(Station& s) {
  if (s.utm.zone == 0) return Status::beyond_utm;
  geodesy::utmgeo(wgs84(s.utm.zone), s.utm.easting, s.utm.northing, s.grads.lon,
                  s.grads.lat, s.utm.hemisphere == Hemisphere::south ? -1 : 1);
  return Status::ok;
}

}  // namespace

Status legacy_from_geographic(const Converter& c, ZoneDegrees where,
                              FalseNorthing rule, Station& s) {
  return geographic_steps(c, where, rule, true, s);
}

Status legacy_from_utm(const Converter& c, Station& s) {
  if (const Status st = inverse(s); st != Status::ok) return st;
  if (c.forms().has(Form::geocentric)) {
    geodesy::geocentr(wgs84(0), s.grads.lon, s.grads.lat, s.height, s.xyz.x,
                      s.xyz.y, s.xyz.z);
  }
  const double from_equator = s.utm.hemisphere == Hemisphere::south
                                  ? geodesy::kFalseNorthing - s.utm.northing
                                  : s.utm.northing;
  return finish(c, from_equator, s);
}

Status legacy_into_zone(const Converter& c, FalseNorthing rule, Station& s) {
  if (const Status st = inverse(s); st != Status::ok) return st;
  return geographic_steps(c, where_of(s.grads), rule, true, s);
}

Status legacy_from_geocentric(const Converter& c, FalseNorthing rule,
                              Station& s) {
  geodesy::centrgeo(wgs84(0), s.xyz.x, s.xyz.y, s.xyz.z, s.grads.lon,
                    s.grads.lat, s.height);
  if (std::fabs(s.grads.lat) > kMostLatitudeGrads) {
    return Status::inside_earth;
  }
  return geographic_steps(c, where_of(s.grads), rule, false, s);
}

}  // namespace utmgeo3d::lib
