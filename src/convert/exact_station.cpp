// The filter's --exact method: GeographicLib's projections and geocentric
// conversions in place of the dialog's closed formulas. Geographic values
// are held in degrees here, as the library takes them; grads are formed
// from them for the output only.
#include <cmath>

#include "convert/station.h"
#include "forms/angles.h"
#include "globe/exact.h"

namespace convert {
namespace {

// The station's latitude and longitude in degrees, from its input form.
LineError geographic_of(const Options& o, Station& s, globe::Geographic& geo) {
  switch (o.from) {
    case Form::utm:
    case Form::mgrs:
      globe::reverse({s.zone, s.south}, s.xutm, s.yutm, geo);
      s.zone_lat = geo.lat;
      s.zone_lon = geo.lon;
      break;
    case Form::xyz:
      globe::from_geocentric(s.x, s.y, s.z, geo.lat, geo.lon, s.alt);
      s.zone_lat = geo.lat;
      s.zone_lon = geo.lon;
      break;
    case Form::grads:
    case Form::degrees:
    case Form::dms:
      // As typed where the input is in degrees.
      geo.lat = s.zone_lat;
      geo.lon = s.zone_lon;
      break;
    case Form::scale:
    case Form::convergence:
      return {"not an input form", {}};
  }
  return {};
}

}  // namespace

LineError solve_exact(const Options& o, Station& s) {
  const Forms& to = o.to;
  globe::Geographic geo;
  if (LineError e = geographic_of(o, s, geo)) return e;
  const bool grid_in = o.from == Form::utm || o.from == Form::mgrs;
  const bool want_grid = to.has(Form::utm) || to.has(Form::scale) ||
                         to.has(Form::convergence) || to.has(Form::mgrs);
  if (grid_in && !s.reproject) {
    s.k = geo.scale;
    s.gamma = geo.convergence;
  } else if (want_grid) {
    if (LineError e = choose_zone(o, s)) return e;
    globe::Grid grid;
    globe::forward(geo.lat, geo.lon, {s.zone, s.south}, grid);
    s.xutm = grid.easting;
    s.yutm = grid.northing;
    s.k = grid.scale;
    s.gamma = grid.convergence;
  }
  if (o.from != Form::xyz && to.has(Form::xyz)) {
    globe::to_geocentric(geo.lat, geo.lon, s.alt, s.x, s.y, s.z);
  }
  s.londec = geo.lon;
  s.latdec = geo.lat;
  // Geographic input keeps its grads as read.
  if (grid_in || o.from == Form::xyz) {
    s.lon = forms::from_decimal_degrees(geo.lon);
    s.lat = forms::from_decimal_degrees(geo.lat);
  }
  split_dms(o, s);
  return finish_station(o, s);
}

}  // namespace convert
