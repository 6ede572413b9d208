#include "convert/line_core.h"

#include <algorithm>
#include <cstring>

#include "convert/formats.h"

namespace convert {

std::size_t reason_text(const LineError& error, char* out) {
  const std::string_view what(error.what);
  char* o = std::copy(what.begin(), what.end(), out);
  if (error.field.empty()) return what.size();
  *o++ = ':';
  *o++ = ' ';
  o = std::copy(error.field.begin(), error.field.end(), o);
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

std::size_t error_line(const Options& o, const LineError& error, char* out) {
  return error_row(o, {}, error, out);
}

}  // namespace convert
