/*
 * Checks the text of a result file in two passes and reports the first flaw in words, or an empty
 * string. The first pass cuts the file at its line feeds, finds each line's form by the tag after
 * the station and matches the line against that form's fixed-width pieces. The second pass walks
 * the resulting station and tag pairs and checks that they follow each other in complete groups.
 * The pairs are views into the caller's text, which must outlive the check.
 */
#include "result_shape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace result_shape {
namespace {

// One field of a record: its width and what it may hold.
struct Piece {
  enum class Kind { station, literal, real, integer };
  Kind kind;
  std::size_t width;
  std::string_view text;     // a literal's characters
  std::size_t decimals = 0;  // a real's digits after the point
};

constexpr Piece station() { return {Piece::Kind::station, 8, {}}; }
// The width comes from the text itself, so the two cannot disagree.
constexpr Piece literal(std::string_view text) {
  return {Piece::Kind::literal, text.size(), text};
}
// The width counts the sign and point too: 13 with 8 decimals leaves four places before the point,
// as in -180.00000000.
constexpr Piece real(std::size_t width, std::size_t decimals) {
  return {Piece::Kind::real, width, {}, decimals};
}
constexpr Piece integer(std::size_t width) {
  return {Piece::Kind::integer, width, {}};
}

struct Form {
  std::string_view tag;  // the five characters after the station
  // The longest form fills 13 places; `count` ends the walk before the unused ones.
  std::array<Piece, 14> pieces;
  std::size_t count;
};

// The four records; their widths add up to 49, 44, 53 and 60.
const Form kForms[] = {
    {";DEC;",
     {station(), literal(";DEC;"), real(13, 8), literal(";"), real(12, 8),
      literal(";"), real(9, 4)},
     7},
    {";DMS;",
     {station(), literal(";DMS;"), integer(2), literal(";"), integer(3),
      literal(";"), real(8, 5), literal(";"), integer(2), literal(";"),
      integer(3), literal(";"), real(8, 5)},
     13},
    {";UTM;",
     {station(), literal(";UTM;"), real(15, 4), literal(";"), real(14, 4),
      literal(";"), real(9, 4)},
     7},
    {";TRD;",
     {station(), literal(";TRD;"), real(15, 4), literal(";"), real(15, 4),
      literal(";"), real(15, 4)},
     7},
};

bool all_of(std::string_view field, char c) {
  return std::all_of(field.begin(), field.end(),
                     [c](char f) { return f == c; });
}

std::string_view without_leading_blanks(std::string_view field) {
  const std::size_t start = field.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{}
                                         : field.substr(start);
}

// Moves `i` past the digits and returns how many there were, so callers can test both the count
// and where the run stopped.
std::size_t digits_at(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i - start;
}

// Right-aligned: a number with exactly `decimals` digits after its point,
// the forms of NaN and the infinities, or asterisks when it did not fit.
bool real_field(std::string_view field, std::size_t decimals) {
  if (all_of(field, '*')) return true;
  const std::string_view t = without_leading_blanks(field);
  for (const std::string_view special :
       {"+Infinity", "-Infinity", "+Inf", "-Inf", "NaN"}) {
    if (t == special) return true;
  }
  std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
  // The count is ignored here: a number may start with its point, as in -.5000.
  digits_at(t, i);
  if (i == t.size() || t[i] != '.') return false;
  ++i;
  return digits_at(t, i) == decimals && i == t.size();
}

bool integer_field(std::string_view field) {
  if (all_of(field, '*')) return true;
  const std::string_view t = without_leading_blanks(field);
  std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
  // At least one digit is needed, so a blank field or a lone minus fails, as does anything after
  // the digits.
  return digits_at(t, i) > 0 && i == t.size();
}

bool piece_fits(const Piece& piece, std::string_view field) {
  switch (piece.kind) {
    case Piece::Kind::station:
      return true;
    case Piece::Kind::literal:
      return field == piece.text;
    case Piece::Kind::real:
      return real_field(field, piece.decimals);
    case Piece::Kind::integer:
      return integer_field(field);
  }
  return false;
}

const Form* form_of(std::string_view line) {
  // Eight station characters and five of the tag; on a line shorter than 8, substr would throw.
  if (line.size() < 13) return nullptr;
  for (const Form& form : kForms) {
    if (line.substr(8, 5) == form.tag) return &form;
  }
  return nullptr;
}

bool record_fits(const Form& form, std::string_view line) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < form.count; ++i) {
    const Piece& piece = form.pieces[i];
    // Keeps `at` within the line, so substr neither throws nor hands over a shortened field.
    if (at + piece.width > line.size()) return false;
    if (!piece_fits(piece, line.substr(at, piece.width))) return false;
    at += piece.width;
  }
  // Characters left over after the last piece make the record malformed.
  return at == line.size();
}

struct Record {
  std::string_view station;
  std::string_view tag;
};

// The records one station leaves, in order: UTM input DEC DMS TRD, GEO
// input UTM TRD, TRD input DEC DMS UTM.
std::string group_flaw(const std::vector<Record>& records, Ending ending) {
  std::size_t i = 0;
  while (i < records.size()) {
    std::vector<std::string_view> expected;
    if (records[i].tag == ";DEC;") {
      // DEC and DMS open two kinds of group, and only the third record tells them apart. If there
      // is none, the choice does not matter, because the loop below meets the end first.
      const bool utm_next =
          i + 2 < records.size() && records[i + 2].tag == ";UTM;";
      expected = {";DEC;", ";DMS;", utm_next ? ";UTM;" : ";TRD;"};
    } else if (records[i].tag == ";UTM;") {
      expected = {";UTM;", ";TRD;"};
    } else {
      return "record " + std::to_string(i + 1) + " starts no station";
    }
    // `i` and `k` advance together, so `i - k` stays at the group's first record and `i` ends on
    // the next group's start.
    for (std::size_t k = 0; k < expected.size(); ++k, ++i) {
      // Cannot happen at `k` 0, so a cut station has at least one record.
      if (i == records.size()) {
        if (ending == Ending::cut_station) return "";
        return "the last station lacks records";
      }
      if (records[i].tag != expected[k] ||
          records[i].station != records[i - k].station) {
        return "record " + std::to_string(i + 1) + " breaks its station";
      }
    }
  }
  return "";
}

std::vector<std::string_view> lines_of(std::string_view file) {
  std::vector<std::string_view> lines;
  while (!file.empty()) {
    const std::size_t lf = file.find('\n');
    // Without a line feed the length is npos and substr takes the whole rest. An empty line is
    // kept as an empty view, but a final line feed adds none.
    lines.push_back(file.substr(0, lf));
    file.remove_prefix(lf == std::string_view::npos ? file.size() : lf + 1);
  }
  return lines;
}

}  // namespace

std::string flaw(std::string_view file, Ending ending) {
  if (!file.empty() && file.back() != '\n') return "the last record is cut";
  std::vector<Record> records;
  for (const std::string_view line : lines_of(file)) {
    const Form* form = form_of(line);
    // Each earlier line added one record, so this is the line's number counted from 1.
    const std::string number = std::to_string(records.size() + 1);
    if (form == nullptr) return "record " + number + " has no known form";
    if (!record_fits(*form, line)) return "record " + number + " is malformed";
    records.push_back({line.substr(0, 8), form->tag});
  }
  return group_flaw(records, ending);
}

std::size_t record_count(std::string_view file) {
  return static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n'));
}

std::size_t tagged_count(std::string_view file, std::string_view tag) {
  std::size_t count = 0;
  for (const std::string_view line : lines_of(file)) {
    if (line.size() >= 13 && line.substr(8, 5) == tag) ++count;
  }
  return count;
}

}  // namespace result_shape
