// Carrying a station read from its line into the forms the output asks
// for, with the dialog's formulas (the exact method is exact_station.cpp).
#include <cmath>
#include <string>

#include "convert/geographic_read.h"
#include "convert/station.h"
#include "convert/zone_text.h"
#include "geodesy/geodesy.h"
#include "globe/mgrs.h"
#include "globe/zones.h"

namespace convert {
namespace {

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

// finish_station() inline, as the last step of every line.
LineError finish(const Options& o, Station& s) {
  if (!all_finite(s)) return {"no finite result", {}};
  if (LineError e = check_band(o, s)) return e;
  if (o.to.has(Form::mgrs)) return write_mgrs(o, s);
  return {};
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
  split_dms(o, s);
  return finish(o, s);
}

void split_dms(const Options& o, Station& s) {
  // Only the records and the dms form show them, and the split takes a few
  // per cent of a line's time.
  if (o.format != Format::records && !o.to.has(Form::dms)) return;
  s.dlon = forms::dms_split(s.londec);
  s.dlat = forms::dms_split(s.latdec);
}

LineError finish_station(const Options& o, Station& s) { return finish(o, s); }

}  // namespace convert
