// Carrying a station read from its line into the forms the output asks
// for: the library's steps do the numbers, by the method and zone rule of
// the options; the filter words their refusals and checks what only it
// has, the band letters and the MGRS references.
#include <string>

#include "convert/station.h"
#include "convert/zone_text.h"
#include "globe/mgrs.h"
#include "lib/solve.h"

namespace convert {
namespace {

namespace lib = utmgeo3d::lib;
using utmgeo3d::Status;

// What the library is asked for: the grid wherever a zone, an MGRS
// reference or the records need one, the degrees always (the band letters
// are checked against them), and what the output shows.
utmgeo3d::Forms forms_of(const Options& o) {
  const bool records = o.format == Format::records;
  utmgeo3d::Forms want = utmgeo3d::Form::degrees;
  if (records || o.to.has(Form::utm) || o.to.has(Form::mgrs)) {
    want = want | utmgeo3d::Form::utm;
  }
  if (o.to.has(Form::scale)) want = want | utmgeo3d::Form::scale;
  if (o.to.has(Form::convergence)) want = want | utmgeo3d::Form::convergence;
  if (records || o.to.has(Form::xyz)) want = want | utmgeo3d::Form::geocentric;
  if (records || o.to.has(Form::dms)) want = want | utmgeo3d::Form::dms;
  return want;
}

utmgeo3d::Zoning zoning_of(const Zone& zone) {
  if (!zone.automatic) {
    return {
        utmgeo3d::ZoneRule::forced, zone.number,
        zone.south ? utmgeo3d::Hemisphere::south : utmgeo3d::Hemisphere::north};
  }
  return {zone.nearest ? utmgeo3d::ZoneRule::nearest
                       : utmgeo3d::ZoneRule::standard};
}

// The library's refusals that a line can meet, in the filter's words.
struct Refusal {
  Status status;
  Reason what;
};
constexpr Refusal kRefusals[] = {
    {Status::beyond_utm,
     "beyond UTM (80 south to 84 north): UPS needs --exact"},
    {Status::not_finite, "no finite result"},
    {Status::inside_earth, "no latitude: the point lies deep inside the earth"},
};

Reason reason_of(Status status) {
  for (const Refusal& r : kRefusals) {
    if (r.status == status) return r.what;
  }
  return utmgeo3d::message(status);
}

Status legacy_steps(const Options& o, const utmgeo3d::Converter& c,
                    Station& s) {
  // The dialog's result records put the false northing by the latitude's
  // sign, whatever the hemisphere of --zone.
  const lib::FalseNorthing rule = o.format == Format::records
                                      ? lib::FalseNorthing::by_latitude
                                      : lib::FalseNorthing::by_hemisphere;
  switch (o.from) {
    case Form::utm:
    case Form::mgrs:
      return s.reproject ? lib::legacy_into_zone(c, rule, s.coords)
                         : lib::legacy_from_utm(c, s.coords);
    case Form::xyz:
      return lib::legacy_from_geocentric(c, rule, s.coords);
    case Form::grads:
    case Form::degrees:
    case Form::dms:
    case Form::scale:  // never read: refused by read_station
    case Form::convergence:
      break;
  }
  return lib::legacy_from_geographic(c, {s.zone_lon, s.zone_lat}, rule,
                                     s.coords);
}

Status exact_steps(const Options& o, const utmgeo3d::Converter& c, Station& s) {
  switch (o.from) {
    case Form::utm:
    case Form::mgrs:
      return s.reproject ? lib::exact_into_zone(c, s.coords)
                         : lib::exact_from_utm(c, s.coords);
    case Form::xyz:
      return lib::exact_from_geocentric(c, s.coords);
    case Form::grads:
    case Form::degrees:
    case Form::dms:
    case Form::scale:  // never read: refused by read_station
    case Form::convergence:
      break;
  }
  return lib::exact_from_geographic(c, {s.zone_lon, s.zone_lat}, s.coords);
}

// A band letter on the line, or on --zone, must suit the latitude.
LineError check_band(const Options& o, const Station& s) {
  const char band =
      s.band != 0 ? s.band : (o.zone.automatic ? '\0' : o.zone.band);
  if (band == 0 || band_holds(band, s.coords.degrees.lat)) return {};
  return {"latitude outside the zone's band", s.zone_field};
}

// The MGRS reference of the station's zone, easting and northing.
LineError write_mgrs(const Options& o, Station& s) {
  thread_local std::string text;
  const utmgeo3d::Utm& utm = s.coords.utm;
  switch (globe::to_mgrs(
      {utm.zone, utm.hemisphere == utmgeo3d::Hemisphere::south}, utm.easting,
      utm.northing, s.zone_lat, mgrs_digits(o), text)) {
    case globe::MgrsOutcome::ok:
      break;
    case globe::MgrsOutcome::outside_grid:
    case globe::MgrsOutcome::not_mgrs:
      return {"outside the MGRS squares of its zone", {}};
  }
  s.mgrs_size = text.copy(s.mgrs.data(), s.mgrs.size());
  return {};
}

}  // namespace

utmgeo3d::Converter converter_of(const Options& o) {
  return utmgeo3d::Converter(
      o.exact ? utmgeo3d::Method::exact : utmgeo3d::Method::legacy,
      zoning_of(o.zone), forms_of(o));
}

LineError solve_station(const Options& o, const utmgeo3d::Converter& c,
                        Station& s) {
  const Status status = o.exact ? exact_steps(o, c, s) : legacy_steps(o, c, s);
  if (status != Status::ok) return {reason_of(status), {}};
  const bool geographic_in =
      o.from == Form::grads || o.from == Form::degrees || o.from == Form::dms;
  if (!geographic_in) {
    // The latitude that picks the band of an MGRS reference on a band's
    // edge: the station's, as the steps found it.
    s.zone_lon = s.coords.degrees.lon;
    s.zone_lat = s.coords.degrees.lat;
  }
  if (LineError e = check_band(o, s)) return e;
  if (o.to.has(Form::mgrs)) return write_mgrs(o, s);
  return {};
}

}  // namespace convert
