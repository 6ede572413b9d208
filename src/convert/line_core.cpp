#include "convert/line_core.h"

#include <algorithm>
#include <cstring>

#include "convert/formats.h"

namespace convert {

std::size_t reason_text(const LineError& error, char* out) {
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

LineResult convert_line(const Options& o, Worker& w, std::string_view line,
                        char* out) {
  if (is_comment(line)) {
    if (o.format != Format::text) return {};
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\n';
    return {line.size() + 1, {}};
  }
  LineError error;
  if (!w.fields.cut(line)) {
    error = {"empty field between commas", {}};
  } else {
    error = read_station(o, w.fields, w.station);
  }
  if (!error) error = solve_station(o, w.station);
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
  if (error) {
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
