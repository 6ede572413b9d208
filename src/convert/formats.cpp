#include "convert/formats.h"

#include <array>
#include <cstring>

#include "convert/csv_input.h"
#include "convert/line_core.h"
#include "convert/line_out.h"
#include "forms/records.h"
#include "textio/fields/layout_constant.h"
#include "textio/read/utf8.h"

namespace convert {
namespace {

// Decimals of each kind of value.
struct Decimals {
  int metres;
  int angles;
  int seconds;
  int scale;
};
Decimals decimals_of(const Options& o) {
  return {o.precision, o.precision + 5, o.precision + 1, 9};
}

// The zone as the text output writes it: 31n.
void zone_field(const utmgeo3d::Utm& utm, LineOut& out) {
  if (utm.zone >= 10) out.put(static_cast<char>('0' + utm.zone / 10));
  out.put(static_cast<char>('0' + utm.zone % 10));
  out.put(utm.hemisphere == utmgeo3d::Hemisphere::south ? 's' : 'n');
}

// An angle in DMS: signed, or with --dms-letters unsigned and followed by
// the letter of its hemisphere, positive then negative in `letters`.
bool dms(const Options& o, const utmgeo3d::Dms& parts, int seconds,
         std::string_view letters, LineOut& out) {
  if (!o.dms_letters) return out.dms(parts, seconds);
  const bool negative = parts.degrees < 0 || parts.minus;
  const utmgeo3d::Dms magnitude{negative ? -parts.degrees : parts.degrees,
                                parts.minutes, parts.seconds, false};
  if (!out.dms(magnitude, seconds)) return false;
  out.put(letters[negative ? 1 : 0]);
  return true;
}

// The values of a station in column order, each written by `value` and
// separated by `separator`. False when one is too large to write.
bool values(const Options& o, const Station& station, LineOut& out,
            char separator) {
  const utmgeo3d::Station& s = station.coords;
  const Decimals dec = decimals_of(o);
  const Forms& to = o.to;
  bool first = true;
  auto next = [&] {
    if (!first) out.put(separator);
    first = false;
  };
  auto real = [&](double v, int d) {
    next();
    return out.real(v, d);
  };
  if (o.names) {
    first = false;  // the name was written before the values
  }
  bool ok = true;
  if (to.has(Form::utm)) {
    next();
    zone_field(s.utm, out);
    ok = ok && real(s.utm.easting, dec.metres) &&
         real(s.utm.northing, dec.metres);
  }
  if (to.has(Form::mgrs)) {
    next();
    out.text({station.mgrs.data(), station.mgrs_size});
  }
  if (to.has(Form::grads)) {
    ok = ok && real(s.grads.lon, dec.angles) && real(s.grads.lat, dec.angles);
  }
  if (to.has(Form::degrees)) {
    ok = ok && real(s.degrees.lon, dec.angles) &&
         real(s.degrees.lat, dec.angles);
  }
  if (to.has(Form::dms)) {
    next();
    ok = ok && dms(o, s.lon_dms, dec.seconds, "EW", out);
    next();
    ok = ok && dms(o, s.lat_dms, dec.seconds, "NS", out);
  }
  if (to.has(Form::xyz)) {
    ok = ok && real(s.xyz.x, dec.metres) && real(s.xyz.y, dec.metres) &&
         real(s.xyz.z, dec.metres);
  }
  if (to.any_but_xyz()) ok = ok && real(s.height, dec.metres);
  if (to.has(Form::scale)) ok = ok && real(s.scale, dec.scale);
  if (to.has(Form::convergence)) {
    ok = ok && real(s.convergence, dec.angles);
  }
  return ok;
}

bool needs_quotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// A CSV field: in quotes, with its quotes doubled, when it holds a comma,
// a quote or a line end.
void csv_field(std::string_view field, LineOut& out) {
  if (!needs_quotes(field)) {
    out.text(field);
    return;
  }
  out.put('"');
  for (const char c : field) {
    if (c == '"') out.put('"');
    out.put(c);
  }
  out.put('"');
}

// The CSV columns of each form with several, in their order.
struct Columns {
  Form form;
  std::string_view names;
  std::size_t count;
};
constexpr Columns kColumns[] = {
    {Form::utm, "zone,easting,northing", 3},
    {Form::mgrs, "mgrs", 1},
    {Form::grads, "lon_gr,lat_gr", 2},
    {Form::degrees, "lon_deg,lat_deg", 2},
    {Form::dms, "lon_dms,lat_dms", 2},
    {Form::xyz, "x,y,z", 3},
};

// How many value columns the CSV rows have before rest and error: those of
// the forms, the height and the scale factor.
std::size_t value_columns(const Options& o) {
  std::size_t n = 0;
  for (const Columns& c : kColumns) {
    if (o.to.has(c.form)) n += c.count;
  }
  if (o.to.any_but_xyz()) n += 1;
  if (o.to.has(Form::scale)) n += 1;
  if (o.to.has(Form::convergence)) n += 1;
  return n;
}

constexpr std::string_view kCsvEnd = "\r\n";

// The station field of a record, as the dialog keeps a name: its first 8
// bytes, blank-padded; a longer name that is UTF-8 is cut where a
// character ends, so that no half character reaches the record.
std::string_view station_field(std::string_view name, char (&field)[8]) {
  std::size_t kept = std::min(name.size(), sizeof field);
  if (name.size() > sizeof field && textio::is_utf8(name)) {
    kept = textio::utf8_prefix(name, sizeof field);
  }
  std::memset(field, ' ', sizeof field);
  // Without --names the name is empty and has no bytes at all.
  if (kept > 0) std::memcpy(field, name.data(), kept);
  return {field, sizeof field};
}

}  // namespace

std::size_t text_line(const Options& o, const Station& s,
                      textio::FieldMemo& memo, char* out, LineError& error) {
  LineOut line(out, memo);
  if (o.names) line.text(s.name);
  if (!values(o, s, line, ' ')) {
    error = {"a value too large to write", {}};
    return 0;
  }
  if (!s.rest.empty()) {
    line.put(' ');
    line.text(s.rest);
  }
  line.put('\n');
  return line.size();
}

std::size_t csv_line(const Options& o, const Station& s,
                     textio::FieldMemo& memo, char* out, LineError& error) {
  LineOut line(out, memo);
  if (o.names) csv_field(s.name, line);
  if (!values(o, s, line, ',')) {
    error = {"a value too large to write", {}};
    return 0;
  }
  if (o.csv != nullptr) {
    line.text(s.rest);  // the other cells of the row, each after a comma
  } else {
    if (o.names || value_columns(o) > 0) line.put(',');
    csv_field(s.rest, line);
  }
  line.put(',');  // the empty error column
  line.text(kCsvEnd);
  return line.size();
}

std::size_t records(const Options& o, const Station& s, textio::FieldMemo& memo,
                    char* out) {
  using textio::OutItem;
  char field[8];
  const std::string_view station = station_field(s.name, field);
  const utmgeo3d::Station& c = s.coords;
  std::size_t n = 0;
  const auto dec = [&] {
    const std::array<OutItem, 7> items{
        station, ";DEC;", c.degrees.lon, ";", c.degrees.lat, ";", c.height};
    n += textio::build_line<forms::kDecRecord>(items, out + n, memo);
  };
  const auto dms = [&] {
    const utmgeo3d::Dms& lon = c.lon_dms;
    const utmgeo3d::Dms& lat = c.lat_dms;
    const OutItem dlon = OutItem::signed_integer(lon.degrees, lon.minus);
    const OutItem dlat = OutItem::signed_integer(lat.degrees, lat.minus);
    const std::array<OutItem, 14> items{
        station,     ";DMS", ";",  dlon, ";",         lon.minutes, ";",
        lon.seconds, ";",    dlat, ";",  lat.minutes, ";",         lat.seconds};
    n += textio::build_line<forms::kDmsRecord>(items, out + n, memo);
  };
  const auto utm = [&] {
    const std::array<OutItem, 7> items{
        station, ";UTM;", c.utm.easting, ";", c.utm.northing, ";", c.height};
    n += textio::build_line<forms::kUtmRecord>(items, out + n, memo);
  };
  const auto trd = [&] {
    const std::array<OutItem, 8> items{station, ";TRD",  ";", c.xyz.x,
                                       ";",     c.xyz.y, ";", c.xyz.z};
    n += textio::build_line<forms::kTrdRecord>(items, out + n, memo);
  };
  // The records of the dialog's file mode, in its order, for each input.
  switch (o.from) {
    case Form::utm:
      dec();
      dms();
      trd();
      break;
    case Form::grads:
    case Form::degrees:
    case Form::dms:
      utm();
      trd();
      break;
    case Form::xyz:
      dec();
      dms();
      utm();
      break;
    case Form::mgrs:  // refused with records when the options are read
    case Form::scale:
    case Form::convergence:
      break;
  }
  return n;
}

std::size_t error_row(const Options& o, std::string_view name,
                      const LineError& error, char* out) {
  char* cursor = out;
  switch (o.format) {
    case Format::text: {
      constexpr std::string_view kMark = "# error: ";
      std::memcpy(cursor, kMark.data(), kMark.size());
      cursor += kMark.size();
      cursor += reason_text(error, cursor);
      *cursor++ = '\n';
      return static_cast<std::size_t>(cursor - out);
    }
    case Format::csv: {
      textio::FieldMemo unused;
      LineOut line(out, unused);
      if (o.names) csv_field(name, line);
      // The rest column, or the other cells of a CSV row.
      std::size_t empties =
          value_columns(o) + (o.csv != nullptr ? o.csv->others.size() : 1);
      if (!o.names) --empties;
      for (std::size_t i = 0; i < empties + 1; ++i) line.put(',');
      char reason[kReasonRoom];
      csv_field({reason, reason_text(error, reason)}, line);
      line.text(kCsvEnd);
      return line.size();
    }
    case Format::records:
      return 0;
  }
  return 0;
}

std::size_t header(const Options& o, char* out) {
  if (o.format != Format::csv) return 0;
  textio::FieldMemo unused;  // the header has no numbers
  LineOut line(out, unused);
  if (o.names) line.text("name,");
  for (const Columns& c : kColumns) {
    if (!o.to.has(c.form)) continue;
    line.text(c.names);
    line.put(',');
  }
  if (o.to.any_but_xyz()) line.text("h,");
  if (o.to.has(Form::scale)) line.text("k,");
  if (o.to.has(Form::convergence)) line.text("convergence,");
  if (o.csv != nullptr) {
    for (const std::size_t column : o.csv->others) {
      csv_field(o.csv->header[column], line);
      line.put(',');
    }
    line.text("error");
  } else {
    line.text("rest,error");
  }
  line.text(kCsvEnd);
  return line.size();
}

}  // namespace convert
