// The legacy method over the pure geodetic routines, each step as the
// filter takes it, so that both give the same bits: the northing formed
// from the equator and the false northing added by the hemisphere chosen,
// the convergence in grads turned into degrees.
#include <cmath>

#include "forms/angles.h"
#include "geodesy/geodesy.h"
#include "lib/solve.h"
#include "utmgeo3d/angles.h"

namespace utmgeo3d::lib {
namespace {

constexpr double kMostLatitudeGrads = 100.0;

bool wants_grid(Forms want) {
  return want.has(Form::utm) || want.has(Form::scale) ||
         want.has(Form::convergence);
}

// Projects the grads into the chosen zone; `from_equator` receives the
// northing before the false northing, which the scale factor takes.
Status project(const Converter& c, ZoneDegrees where, Station& s,
               double& from_equator) {
  if (const Status st = choose_zone(c, where, s.utm); st != Status::ok) {
    return st;
  }
  geodesy::geoutm_from_equator(wgs84(s.utm.zone), s.grads.lon, s.grads.lat,
                               s.utm.easting, from_equator);
  // The same addition as the dialog's, so that a station south of the
  // equator comes out with the same bits.
  s.utm.northing = s.utm.hemisphere == Hemisphere::south
                       ? from_equator + geodesy::kFalseNorthing
                       : from_equator;
  return Status::ok;
}

// The scale and convergence of the station's zone (chosen, or given), then
// its degrees.
Status finish(const Converter& c, double from_equator, Station& s) {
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
    s.degrees = {forms::to_decimal_degrees(s.grads.lon),
                 forms::to_decimal_degrees(s.grads.lat)};
    if (want.has(Form::dms)) {
      s.lon_dms = dms_from_degrees(s.degrees.lon);
      s.lat_dms = dms_from_degrees(s.degrees.lat);
    }
  }
  return all_finite(want, s);
}

Status geographic_steps(const Converter& c, ZoneDegrees where, bool xyz,
                        Station& s) {
  double from_equator = 0.0;
  if (wants_grid(c.forms())) {
    if (const Status st = project(c, where, s, from_equator);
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

}  // namespace

Status legacy_from_geographic(const Converter& c, ZoneDegrees where,
                              Station& s) {
  return geographic_steps(c, where, true, s);
}

Status legacy_from_utm(const Converter& c, Station& s) {
  if (s.utm.zone == 0) return Status::beyond_utm;
  const bool south = s.utm.hemisphere == Hemisphere::south;
  geodesy::utmgeo(wgs84(s.utm.zone), s.utm.easting, s.utm.northing, s.grads.lon,
                  s.grads.lat, south ? -1 : 1);
  if (c.forms().has(Form::geocentric)) {
    geodesy::geocentr(wgs84(0), s.grads.lon, s.grads.lat, s.height, s.xyz.x,
                      s.xyz.y, s.xyz.z);
  }
  const double from_equator =
      south ? geodesy::kFalseNorthing - s.utm.northing : s.utm.northing;
  return finish(c, from_equator, s);
}

Status legacy_from_geocentric(const Converter& c, Station& s) {
  geodesy::centrgeo(wgs84(0), s.xyz.x, s.xyz.y, s.xyz.z, s.grads.lon,
                    s.grads.lat, s.height);
  if (std::fabs(s.grads.lat) > kMostLatitudeGrads) {
    return Status::inside_earth;
  }
  return geographic_steps(c,
                          {s.grads.lon * geodesy::kDegreesPerGrad,
                           s.grads.lat * geodesy::kDegreesPerGrad},
                          false, s);
}

}  // namespace utmgeo3d::lib
