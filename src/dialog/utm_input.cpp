// UTM input: easting, northing and altitude with the hemisphere, reported as
// geographic and geocentric coordinates.
#include "dialog/conversions.h"
#include "dialog/report.h"
#include "geodesy/geodesy.h"

namespace dialog {
namespace {

using textio::Handles;
using textio::Item;
using textio::Outcome;

// The hemisphere UTM input is converted for: the one answered at the
// prompt; while none was answered, the sign of the latitude of a station
// entered in degrees, minutes and seconds; otherwise it is asked.
// Returns false when the run ended.
bool settle_hemisphere(Dialog& d) {
  State& s = d.s;
  while (s.hemi != 1 && s.hemi != -1 && s.dms_hemi == 0) {
    d.io.wrfree(d.io.console, " Hemisphere (North=1, South=-1) : ");
    const Outcome outcome = d.io.read_free_form(
        d.io.keyboard, {Item::integer(s.hemi)}, Handles::error);
    if (outcome == Outcome::stopped) return false;
  }
  return true;
}

std::int32_t hemisphere(const State& s) {
  return s.hemi == 1 || s.hemi == -1 ? s.hemi : s.dms_hemi;
}

// Returns the step to take instead of converting, or after_conversion.
Step read_station(Dialog& d) {
  State& s = d.s;
  if (d.file_mode()) {
    return step_after(
        read_record(d, {Item::text(s.station.ref()), Item::real(s.xutm),
                        Item::real(s.yutm), Item::real(s.alt)}));
  }
  return ask_reals(d, true, "UTM coordinates: Xutm, Yutm, Alt. : ", s.xutm,
                   s.yutm, s.alt);
}

}  // namespace

Step convert_utm(Dialog& d) {
  if (!settle_hemisphere(d)) return Step::finished;
  const Step next = read_station(d);
  if (next != Step::after_conversion) return next;
  State& s = d.s;
  geodesy::utmgeo(s.xutm, s.yutm, s.lon, s.lat, hemisphere(s));
  write_geographic_block(d, Source::utm_input);
  geodesy::geocentr(s.lon, s.lat, s.alt, s.x, s.y, s.z);
  write_geocentric_block(d);
  return Step::after_conversion;
}

}  // namespace dialog
