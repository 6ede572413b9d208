// Geographic input: longitude, latitude and altitude in grads, decimal
// degrees, or degrees, minutes and seconds, reported as UTM and geocentric
// coordinates.
#include "dialog/conversions.h"
#include "dialog/report.h"
#include "forms/angles.h"
#include "geodesy/geodesy.h"

namespace dialog {
namespace {

using textio::Handles;
using textio::Item;
using textio::Outcome;

// False when the run ended.
bool ask_angle_form(Dialog& d) {
  textio::Io& io = d.io;
  return ask_until_read([&] {
    if (d.file_mode()) {
      // A nonzero form already in the state is used without a prompt, so in file mode one answer
      // serves the records that follow.
      if (d.s.angfmt != 0) return Outcome::ok;
    } else {
      // The name is asked inside the retry, so a bad answer to the form prompt asks for the name
      // again as well.
      if (!ask_station(d)) return Outcome::stopped;
      io.wrfree(io.console, "Ellipsoidic coordinates : ");
      io.wrfree(io.console, "  North and East : positives ");
      io.wrfree(io.console, "  South and West : negatives ");
    }
    io.wrfree(io.console, "Grades : 1 - Degr.dec.: 2 - Deg.Mn.Sec.: 3  : ");
    return io.read_free_form(io.keyboard, {Item::integer(d.s.angfmt)},
                             Handles::error);
  });
}

// Stores the values as read: lon and lat are held in grads, and the other two readers convert into
// that unit.
Step read_grads(Dialog& d) {
  State& s = d.s;
  if (!d.file_mode()) {
    return ask_reals(d, false, "LON, LAT, Alt. (Gr.) : ", s.lon, s.lat, s.alt);
  }
  // These records carry no station name: their result records show blanks.
  s.station.assign("");
  return step_after(read_record(
      d, {Item::real(s.lon), Item::real(s.lat), Item::real(s.alt)}));
}

Step read_decimal_degrees(Dialog& d) {
  State& s = d.s;
  Step next = Step::after_conversion;
  if (d.file_mode()) {
    // Blanks the name as in read_grads, since a name left in the state would show in this
    // station's result records.
    s.station.assign("");
    next = step_after(read_record(
        d, {Item::real(s.londec), Item::real(s.latdec), Item::real(s.alt)}));
  } else {
    next = ask_reals(d, false, "LON, LAT, Alt. (Deg. dec.) : ", s.londec,
                     s.latdec, s.alt);
  }
  // Also runs when the read failed. The state then changes, but convert_geo returns on `next`
  // before using it. For scale, 90 decimal degrees are 100 grads.
  s.lon = forms::from_decimal_degrees(s.londec);
  s.lat = forms::from_decimal_degrees(s.latdec);
  return next;
}

// The three keyboard answers in degrees, minutes and seconds; an error in
// any of them asks all three again.
Step ask_dms(Dialog& d) {
  textio::Io& io = d.io;
  State& s = d.s;
  const bool read = ask_until_read([&] {
    io.wrfree(io.console, "Longitude : Deg., Min., Sec.xxxx : ");
    Outcome outcome =
        io.read_free_form(io.keyboard,
                          {Item::integer(s.lodeg, &s.lodeg_minus),
                           Item::integer(s.lomin), Item::real(s.losec)},
                          Handles::error);
    // Each later question is asked only once the one before it was read, so `outcome` carries the
    // first failure out to the retry. Values already read stay in the state until they are typed
    // again.
    if (outcome == Outcome::ok) {
      io.wrfree(io.console, "Latitude  : Deg., Min., Sec.xxxx : ");
      outcome = io.read_free_form(io.keyboard,
                                  {Item::integer(s.ladeg, &s.ladeg_minus),
                                   Item::integer(s.lamin), Item::real(s.lasec)},
                                  Handles::error);
    }
    if (outcome == Outcome::ok) {
      io.wrfree(io.console, "Altitude (m) : ");
      outcome =
          io.read_free_form(io.keyboard, {Item::real(s.alt)}, Handles::error);
    }
    return outcome;
  });
  return read ? Step::after_conversion : Step::finished;
}

Step read_dms(Dialog& d) {
  State& s = d.s;
  // Of the three forms, only this one has a station name in its data record: eight items, name
  // first, taken in one read. The minus flags are needed because an integer cannot hold -0: an
  // angle typed as -0 degrees 30 minutes has its sign there alone.
  const Step next = d.file_mode()
                        ? step_after(read_record(
                              d, {Item::text(s.station.ref()),
                                  Item::integer(s.lodeg, &s.lodeg_minus),
                                  Item::integer(s.lomin), Item::real(s.losec),
                                  Item::integer(s.ladeg, &s.ladeg_minus),
                                  Item::integer(s.lamin), Item::real(s.lasec),
                                  Item::real(s.alt)}))
                        : ask_dms(d);
  // Leaves before the angles are joined, so a failed read keeps lon, lat and dms_hemi from the
  // last good station.
  if (next != Step::after_conversion) return next;
  std::int32_t sign = 0;
  s.lon = forms::dms_join(s.lodeg, s.lodeg_minus, s.lomin, s.losec, sign);
  // Latitude must be joined after longitude: both calls are given the same `sign`, and dms_hemi
  // has to receive that of the latitude, on which UTM input can fall back.
  s.lat = forms::dms_join(s.ladeg, s.ladeg_minus, s.lamin, s.lasec, sign);
  s.dms_hemi = sign;
  return next;
}

Step read_station(Dialog& d) {
  if (!ask_angle_form(d)) return Step::finished;
  switch (d.s.angfmt) {
    case 1:
      return read_grads(d);
    case 2:
      return read_decimal_degrees(d);
    case 3:
      return read_dms(d);
    default:
      // A number other than 1, 2 or 3 converts nothing and leads back to the type prompt.
      return Step::type_prompt;
  }
}

}  // namespace

// Nothing is reported unless a whole station was read. Each geodesy call must come before the
// block that prints its results, since the blocks take their values from the state; both calls
// start from lon and lat in grads, whichever form was typed.
Step convert_geo(Dialog& d) {
  const Step next = read_station(d);
  if (next != Step::after_conversion) return next;
  State& s = d.s;
  geodesy::geoutm(s.lon, s.lat, s.xutm, s.yutm);
  write_utm_block(d, Source::geo_input);
  geodesy::geocentr(s.lon, s.lat, s.alt, s.x, s.y, s.z);
  write_geocentric_block(d);
  return Step::after_conversion;
}

}  // namespace dialog
