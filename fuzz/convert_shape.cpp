#include "convert_shape.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "result_shape.h"

namespace convert_shape {
namespace {

// One per-line message of standard error.
struct Message {
  unsigned long long line;
  std::string_view reason;
};

// The lines of a text that ends in a line feed, without it.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  return lines;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::size_t digits_at(std::string_view t, std::size_t& i) {
  const std::size_t start = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  return i - start;
}

// [-]digits, then a point and exactly `decimals` digits when there are any.
bool real_token(std::string_view t, int decimals) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  if (digits_at(t, i) == 0) return false;
  if (decimals == 0) return i == t.size();
  if (i == t.size() || t[i] != '.') return false;
  ++i;
  return digits_at(t, i) == static_cast<std::size_t>(decimals) && i == t.size();
}

// 1 to 60 without a leading zero, or 0 for UPS when `ups`; n or s.
bool zone_token(std::string_view t, bool ups) {
  if (t.size() < 2 || t.size() > 3) return false;
  const char hemisphere = t.back();
  if (hemisphere != 'n' && hemisphere != 's') return false;
  std::size_t i = 0;
  if (digits_at(t, i) != t.size() - 1) return false;
  if (t.substr(0, i) == "0") return ups;
  const int zone = std::stoi(std::string(t.substr(0, i)));
  return t[0] != '0' && zone >= 1 && zone <= 60;
}

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }

// A letter MGRS uses: I and O are left out, as too like 1 and 0.
bool mgrs_letter(char c) { return is_upper_letter(c) && c != 'I' && c != 'O'; }

// The grid zone (1 or 2 digits and a band letter C to X, or a UPS band
// letter A, B, Y or Z alone), the 100 km square's two letters, then
// `digits` digits of easting and as many of northing.
bool mgrs_token(std::string_view t, int digits, bool ups) {
  std::size_t i = 0;
  const std::size_t zone_digits = digits_at(t, i);
  if (zone_digits > 2 || t.size() < i + 3) return false;
  const char band = t[i];
  if (zone_digits == 0) {
    if (!ups || std::string_view("ABYZ").find(band) == std::string_view::npos) {
      return false;
    }
  } else {
    const int zone = std::stoi(std::string(t.substr(0, i)));
    if (zone < 1 || zone > 60 || band < 'C' || band > 'X' ||
        !mgrs_letter(band)) {
      return false;
    }
  }
  if (!mgrs_letter(t[i + 1]) || !mgrs_letter(t[i + 2])) return false;
  i += 3;
  return digits_at(t, i) == 2 * static_cast<std::size_t>(digits) &&
         i == t.size();
}

// Two digits below 60 at `i`.
bool below_sixty(std::string_view t, std::size_t& i) {
  const std::size_t start = i;
  return digits_at(t, i) == 2 && t[start] < '6';
}

// [-]D:MM:SS.sss, seconds that round to 60 carried into the minute; with
// `letters` no sign, and one of `letters` after the seconds.
bool dms_token(std::string_view t, int decimals, std::string_view letters) {
  if (!letters.empty()) {
    if (t.empty() || letters.find(t.back()) == std::string_view::npos) {
      return false;
    }
    t.remove_suffix(1);
    if (!t.empty() && t[0] == '-') return false;
  }
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  if (digits_at(t, i) == 0 || i == t.size() || t[i++] != ':') return false;
  if (!below_sixty(t, i) || i == t.size() || t[i++] != ':') return false;
  const std::size_t seconds = i;
  return below_sixty(t, i) && real_token(t.substr(seconds), decimals);
}

bool value_token(const Expect& e, const Column& c, std::string_view t) {
  switch (c.kind) {
    case Kind::zone:
      return zone_token(t, e.exact);
    case Kind::real:
      return real_token(t, c.decimals);
    case Kind::dms:
      return dms_token(t, c.decimals,
                       !e.dms_letters                   ? ""
                       : c.header.substr(0, 3) == "lon" ? "EW"
                                                        : "NS");
    case Kind::mgrs:
      return mgrs_token(t, c.decimals, e.exact);
  }
  return false;
}

bool is_comment(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  return i == line.size() || line[i] == '#';
}

// A text line: a comment passed on, "# error: ...", or the name, the
// values blank-separated and the rest fields.
std::string text_line_flaw(const Expect& e, std::string_view line) {
  if (is_comment(line)) return "";
  if (is_blank(line[0])) return "a converted line begins with a blank";
  std::size_t at = 0;
  const std::size_t first_value = e.names ? 1 : 0;
  const std::size_t count = first_value + e.columns.size();
  for (std::size_t k = 0; k < count; ++k) {
    if (at > line.size()) return "too few values";
    const std::size_t blank = line.find(' ', at);
    const std::string_view token = line.substr(at, blank - at);
    if (k < first_value ? token.empty()
                        : !value_token(e, e.columns[k - first_value], token)) {
      return "field " + std::to_string(k + 1) + " is not a value";
    }
    at = blank == std::string_view::npos ? line.size() + 1 : blank + 1;
  }
  // The rest fields follow one blank, as typed from a field on.
  if (at == line.size()) return "a blank ends the line";
  if (at < line.size() && is_blank(line[at])) {
    return "the rest begins with a blank";
  }
  return "";
}

// A text line of a CSV row: the name may hold blanks or be empty, and the
// kept cells follow the values, so the values are looked for as a run of
// blank-separated fields anywhere in the line.
std::string csv_text_line_flaw(const Expect& e, std::string_view line) {
  if (is_comment(line)) return "";
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t blank = std::min(line.find(' ', at), line.size());
    fields.push_back(line.substr(at, blank - at));
    at = blank + 1;
  }
  const std::size_t n = e.columns.size();
  for (std::size_t start = 0; start + n <= fields.size(); ++start) {
    std::size_t k = 0;
    while (k < n && value_token(e, e.columns[k], fields[start + k])) ++k;
    if (k == n) return "";
  }
  return "no run of fields holds the values";
}

// Unquotes the RFC 4180 rows of `out` into `rows`; false at a malformed one.
bool csv_rows(std::string_view out,
              std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> row;
  std::size_t i = 0;
  while (i < out.size()) {
    std::string field;
    if (out[i] == '"') {
      for (++i;; ++i) {
        if (i == out.size()) return false;
        if (out[i] == '"') {
          if (i + 1 < out.size() && out[i + 1] == '"') {
            ++i;
          } else {
            ++i;
            break;
          }
        }
        field += out[i];
      }
    } else {
      const std::size_t end = out.find_first_of(",\r\n\"", i);
      if (end == std::string_view::npos) return false;
      field = out.substr(i, end - i);
      i = end;
    }
    row.push_back(std::move(field));
    if (out.substr(i, 1) == ",") {
      ++i;
    } else if (out.substr(i, 2) == "\r\n") {
      i += 2;
      rows.push_back(std::move(row));
      row.clear();
    } else {
      return false;
    }
  }
  return true;
}

std::string csv_flaw(const Expect& e, std::string_view out,
                     std::vector<std::string>& errors) {
  std::vector<std::vector<std::string>> rows;
  if (!csv_rows(out, rows)) return "output is not RFC 4180 rows";
  if (rows.empty()) return "no header row";
  std::vector<std::string> header;
  if (e.names) header.emplace_back("name");
  for (const Column& c : e.columns) header.emplace_back(c.header);
  // Text input has a rest; CSV input keeps its other cells instead.
  if (e.input == Input::text) header.emplace_back("rest");
  if (e.input == Input::csv_known) header.emplace_back("note");
  header.emplace_back("error");
  if (e.input == Input::csv_own) {
    // Columns of the input's own: only the error column is known.
    header = rows[0];
    if (header.empty() || header.back() != "error") {
      return "the header row does not end with the error column";
    }
  }
  if (rows[0] != header) return "the header row is not the columns asked for";
  const std::size_t first_value = e.names ? 1 : 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const std::string number = "row " + std::to_string(r + 1);
    if (row.size() != header.size()) return number + " has other columns";
    const bool error = !row.back().empty();
    if (error) errors.push_back(row.back());
    if (e.input == Input::csv_own) continue;
    if (error && !row[row.size() - 2].empty()) return number + " has a rest";
    // A CSV row may leave its name empty.
    if (!error && e.names && e.input == Input::text && row[0].empty()) {
      return number + " has no name";
    }
    for (std::size_t k = 0; k < e.columns.size(); ++k) {
      const std::string& value = row[first_value + k];
      if (error ? !value.empty() : !value_token(e, e.columns[k], value)) {
        return number + " column " + std::to_string(first_value + k + 1) +
               " is not a value";
      }
    }
  }
  return "";
}

std::string records_flaw(const Expect& e, std::string_view out) {
  std::string why =
      result_shape::flaw(out, result_shape::Ending::whole_stations);
  if (!why.empty()) return why;
  for (const std::string_view tag : e.absent_tags) {
    if (result_shape::tagged_count(out, tag) != 0) {
      return "a record of another input form";
    }
  }
  return "";
}

// Control characters (C0 but the line feed, DEL, C1) and bytes that are not
// UTF-8, which a terminal would act on or show garbled.
bool shows_raw_bytes(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
    if (c == 0xc2 && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) < 0xa0) {
      return true;
    }
    std::size_t more = 0;
    unsigned low = 0x80;
    unsigned high = 0xbf;
    if (c < 0x80) {
      more = 0;
    } else if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;  // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      return true;
    }
    for (std::size_t k = 1; k <= more; ++k) {
      if (i + k >= text.size()) return true;
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) {
        return true;
      }
    }
    i += more + 1;
  }
  return false;
}

// The per-line messages of standard error, or why it holds another line.
std::string messages_of(const Expect& e, std::string_view err,
                        std::vector<Message>& messages) {
  if (!err.empty() && err.back() != '\n') return "standard error is cut";
  const std::string start = "utmgeo3d: " + e.shown + ":";
  for (const std::string_view line : lines_of(err)) {
    if (line.substr(0, start.size()) != start) {
      return "standard error says something else than a bad line";
    }
    std::size_t i = start.size();
    const std::size_t digits = digits_at(line, i);
    if (digits == 0 || digits > 18 || line.substr(i, 2) != ": " ||
        i + 2 == line.size()) {
      return "a message names no line or no reason";
    }
    const unsigned long long number =
        std::stoull(std::string(line.substr(start.size(), digits)));
    if (!messages.empty() && number <= messages.back().line) {
      return "messages out of line order";
    }
    messages.push_back({number, line.substr(i + 2)});
  }
  return "";
}

std::string status_flaw(const Expect& e, int status,
                        const std::vector<Message>& messages) {
  // A header row of the input's own that names no usable column.
  if (status == 2 && e.input == Input::csv_own && messages.size() == 1 &&
      messages[0].line == 1) {
    return "";
  }
  if (status != 0 && status != 1) {
    return "status " + std::to_string(status) + " with valid options";
  }
  if ((status == 0) != messages.empty()) {
    return "status " + std::to_string(status) + " with " +
           std::to_string(messages.size()) + " bad lines";
  }
  if (e.strict && messages.size() > 1) return "--strict went past a bad line";
  return "";
}

// Each message's reason on an error line of the text output, in order (a
// comment passed on may look like one too).
std::string text_errors_flaw(std::string_view out,
                             const std::vector<Message>& messages) {
  std::size_t at = 0;
  for (const Message& m : messages) {
    const std::string line = "# error: " + std::string(m.reason) + "\n";
    std::size_t found = out.find(line, at);
    // Only a whole line counts, not the end of a comment that holds it.
    while (found != std::string_view::npos && found > 0 &&
           out[found - 1] != '\n') {
      found = out.find(line, found + 1);
    }
    if (found == std::string_view::npos) {
      return "no error line for line " + std::to_string(m.line);
    }
    at = found + line.size();
  }
  return "";
}

std::string output_flaw(const Expect& e, int status, std::string_view out,
                        const std::vector<Message>& messages) {
  // A header that could not be read: nothing but its message.
  if (status == 2) return out.empty() ? "" : "output after a bad header row";
  if (e.format == Format::records) return records_flaw(e, out);
  if (e.format == Format::csv) {
    std::vector<std::string> errors;
    std::string why = csv_flaw(e, out, errors);
    if (!why.empty()) return why;
    std::vector<std::string> reasons;
    // Under --strict the bad line leaves nothing in the output.
    if (!e.strict) {
      for (const Message& m : messages) reasons.emplace_back(m.reason);
    }
    if (errors != reasons) return "the error column differs from the messages";
    return "";
  }
  if (!out.empty() && out.back() != '\n') return "the last line is cut";
  std::size_t number = 0;
  for (const std::string_view line : lines_of(out)) {
    ++number;
    std::string why;
    if (e.input == Input::text) {
      why = text_line_flaw(e, line);
    } else if (e.input == Input::csv_known) {
      why = csv_text_line_flaw(e, line);
    }
    if (!why.empty())
      return "output line " + std::to_string(number) + ": " + why;
  }
  return e.strict ? "" : text_errors_flaw(out, messages);
}

}  // namespace

std::string flaw(const Expect& expect, int status, std::string_view out,
                 std::string_view err) {
  if (shows_raw_bytes(err)) {
    return "standard error shows raw control bytes or bad UTF-8";
  }
  std::vector<Message> messages;
  std::string why = messages_of(expect, err, messages);
  if (why.empty()) why = status_flaw(expect, status, messages);
  if (why.empty()) why = output_flaw(expect, status, out, messages);
  return why;
}

}  // namespace convert_shape
