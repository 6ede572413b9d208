// Geocentric input: X, Y, Z reported as geographic coordinates with the
// ellipsoidal height, and as UTM coordinates.
#include "dialog/conversions.h"
#include "dialog/report.h"
#include "geodesy/geodesy.h"

namespace dialog {
namespace {

using textio::Handles;
using textio::Item;
using textio::Outcome;

Step read_station(Dialog& d) {
  State& s = d.s;
  if (d.file_mode()) {
    return step_after(
        read_record(d, {Item::text(s.station.ref()), Item::real(s.x),
                        Item::real(s.y), Item::real(s.z)}));
  }
  return ask_reals(d, true, "Tridim coordinates : X, Y, Z : ", s.x, s.y, s.z);
}

}  // namespace

Step convert_trd(Dialog& d) {
  const Step next = read_station(d);
  if (next != Step::after_conversion) return next;
  State& s = d.s;
  geodesy::centrgeo(s.x, s.y, s.z, s.lon, s.lat, s.alt);
  write_geographic_block(d, Source::trd_input);
  geodesy::geoutm(s.lon, s.lat, s.xutm, s.yutm);
  write_utm_block(d, Source::trd_input);
  return Step::after_conversion;
}

}  // namespace dialog
