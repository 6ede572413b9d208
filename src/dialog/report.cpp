/*
 * Prints coordinate blocks on the console and, in file mode, writes the matching records to the
 * result file, both from the dialog state. The caller must have computed the coordinates a block
 * shows. Only the geographic block derives more values, which it stores back in the state. Result
 * records go through write_record, which watches for fields of asterisks; console lines do not.
 */
#include "dialog/report.h"

#include <cstdint>
#include <initializer_list>

#include "dialog/layouts.h"
#include "forms/angles.h"

namespace dialog {
namespace {

using textio::OutItem;

// A result record, watched for a field too wide for its positions, which
// loses its value to asterisks: the summary of the run tells of it.
template <const textio::Layout& kLayout>
void write_record(Dialog& d, std::initializer_list<OutItem> items,
                  textio::Where where = textio::Where::current()) {
  // The counter is a running total, so only a change across this one write shows that this record
  // lost a field.
  const std::uint64_t before = textio::asterisk_fields();
  d.io.wrlayout<kLayout>(d.io.result, items, where);
  if (textio::asterisk_fields() != before) [[unlikely]] {
    // The station being written is not counted yet, so stations() is its number from 0. Two
    // overflowing records of one station thus pass the same number and are counted once.
    d.summary.note_asterisks(d.progress.stations(), d.io);
  }
}

// Splits londec and latdec, not lon and lat, so the decimal degrees must be up to date first.
void split_angles(State& s) {
  const forms::DmsParts lon = forms::dms_split(s.londec);
  s.dlon = lon.degrees;
  s.mlon = lon.minutes;
  s.slon = lon.seconds;
  s.dlon_minus = lon.minus;
  const forms::DmsParts lat = forms::dms_split(s.latdec);
  s.dlat = lat.degrees;
  s.mlat = lat.minutes;
  s.slat = lat.seconds;
  s.dlat_minus = lat.minus;
}

}  // namespace

void write_geographic_block(Dialog& d, Source source) {
  textio::Io& io = d.io;
  State& s = d.s;
  const bool from_utm = source == Source::utm_input;
  io.wrfree(io.console, from_utm ? "-- Coordinates on ellipsoid : "
                                 : "-- Ellipsoidic coordinates :");
  if (from_utm) {
    io.wrfree(io.console, "--     Longitude     Latitude       Altitude :");
  }
  io.wrfree(io.console, "--          Grades :");
  io.wrlayout<kAngles>(io.console, {s.lon, s.lat, s.alt});

  // Has to come before the decimal line, the DEC record and split_angles, which all use these two
  // values.
  s.londec = forms::to_decimal_degrees(s.lon);
  s.latdec = forms::to_decimal_degrees(s.lat);
  io.wrfree(io.console, "--          Degres decim.     :");
  io.wrlayout<kAngles>(io.console, {s.londec, s.latdec, s.alt});
  if (d.file_mode()) {
    write_record<kDecRecord>(
        d, {s.station.view(), ";DEC;", s.londec, ";", s.latdec, ";", s.alt});
  }

  split_angles(s);
  io.wrfree(io.console, from_utm ? "--          Deg., Min., Sec.:"
                                 : "--          Degres, Min., Sec.:");
  // The flag carries a sign that zero whole degrees cannot: -0.5 degrees has 0 degrees and 30
  // minutes, and would otherwise look like +0.5. The same two items serve the console lines and
  // the DMS record, so both show the same sign.
  const OutItem dlon = OutItem::signed_integer(s.dlon, s.dlon_minus);
  const OutItem dlat = OutItem::signed_integer(s.dlat, s.dlat_minus);
  io.wrlayout<kDms>(io.console, {dlon, s.mlon, s.slon});
  io.wrlayout<kDms>(io.console, {dlat, s.mlat, s.slat});
  if (d.file_mode()) {
    write_record<kDmsRecord>(
        d, {s.station.view(), ";DMS", ";", dlon, ";", s.mlon, ";", s.slon, ";",
            dlat, ";", s.mlat, ";", s.slat});
  }
}

void write_utm_block(Dialog& d, Source source) {
  textio::Io& io = d.io;
  State& s = d.s;
  io.wrfree(io.console, source == Source::geo_input ? "-- UTM coordinates :"
                                                    : "-- UTM coordinates : ");
  // The altitude is printed as it stands in the state; the projection to UTM does not change it.
  io.wrlayout<kMetres>(io.console, {s.xutm, s.yutm, s.alt});
  if (d.file_mode()) {
    write_record<kUtmRecord>(
        d, {s.station.view(), ";UTM;", s.xutm, ";", s.yutm, ";", s.alt});
  }
}

// Shows no altitude: the height is already contained in x, y and z.
void write_geocentric_block(Dialog& d) {
  textio::Io& io = d.io;
  State& s = d.s;
  io.wrfree(io.console, "-- Tridim coordinates :");
  io.wrlayout<kMetres>(io.console, {s.x, s.y, s.z});
  if (d.file_mode()) {
    write_record<kTrdRecord>(
        d, {s.station.view(), ";TRD", ";", s.x, ";", s.y, ";", s.z});
  }
}

}  // namespace dialog
