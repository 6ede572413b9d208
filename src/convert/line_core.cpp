/*
 * Takes one input line through cutting, reading, solving and formatting, each step running only
 * while no error is set. A failure at any step, formatting included, ends in error_row(), which
 * writes from the start of `out` again. The Worker is reused from line to line, so its field slots
 * past count() may still hold an earlier line's text.
 */
#include "convert/line_core.h"

#include <algorithm>
#include <cstring>

#include "convert/formats.h"

namespace convert {

std::size_t reason_text(const LineError& error, char* out) {
  // The 2 is the ": " before the field: 254 bytes of reason, the separator and the shown field
  // just fill kReasonRoom.
  constexpr std::size_t kMostWhat = kReasonRoom - kShownFieldRoom - 2;
  const std::string_view what =
      std::string_view(error.what).substr(0, kMostWhat);
  char* o = std::copy(what.begin(), what.end(), out);
  if (error.field.empty()) return what.size();
  *o++ = ':';
  *o++ = ' ';
  o += shown_field(error.field, o);
  return static_cast<std::size_t>(o - out);
}

namespace {

LineResult blank_row(const Options& o, char* out) {
  if (o.format != Format::text) return {};
  out[0] = '\n';
  return {1, {}};
}

}  // namespace

LineResult convert_line(const Options& o, Worker& w, std::string_view line,
                        char* out) {
  // A CSV row is data whatever its first cell: a point may be called #12.
  if (o.csv == nullptr && is_comment(line)) {
    // Blank lines come here too, as is_comment() counts them.
    if (o.format != Format::text) return {};
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\n';
    return {line.size() + 1, {}};
  }
  LineError error;
  if (o.csv != nullptr) {
    bool blank = false;
    error = row_fields(o, line, w.row, w.fields, blank);
    // A row a spreadsheet left empty: an empty line keeps the text output
    // aligned with the rows.
    if (blank) return blank_row(o, out);
    if (!error) error = read_station(o, w.fields, w.station);
    // Cells have no line around them, so LineFields::from() is empty for them and the rest must
    // come from the row.
    w.station.rest = w.row.rest;
  } else if (!w.fields.cut(line)) {
    error = {"empty field between commas", {}};
  } else {
    error = read_station(o, w.fields, w.station);
  }
  if (!error) error = solve_station(o, w.converter, w.station);
  std::size_t size = 0;
  if (!error) {
    switch (o.format) {
      case Format::text:
        size = text_line(o, w.station, w.memo, out, error);
        break;
      case Format::csv:
        size = csv_line(o, w.station, w.memo, out, error);
        break;
      case Format::records:
        size = records(o, w.station, w.memo, out);
        break;
    }
  }
  if (error && o.csv != nullptr) {
    error = anchored(o, error, line, w.row);
    return {error_row(o, o.names ? row_name(o, w.row) : std::string_view(),
                      error, out),
            error};
  }
  if (error) {
    // A line such as ",5" fails with no field cut, and fields[0] would then be stale.
    const std::string_view name =
        o.names && w.fields.count() > 0 ? w.fields[0] : std::string_view();
    return {error_row(o, name, error, out), error};
  }
  return {size, {}};
}

LineResult too_long_line(const Options& o, char* out) {
  const LineError error{kLineTooLong, {}};
  return {error_row(o, {}, error, out), error};
}

}  // namespace convert
