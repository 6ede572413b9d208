#include "convert/csv_input.h"

namespace convert {
namespace {

// The roles of a station's cells in the order read_station takes them.
constexpr std::array<Role, 3> kCoordinates{Role::first, Role::second,
                                           Role::third};

// A cell of CSV output: in quotes, its quotes doubled, when it holds a
// comma, a quote or a line end.
void append_csv_cell(std::string_view cell, std::string& out) {
  out += ',';
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The cells outside the station, as the output format keeps them.
void keep_others(const Options& o, const CsvRecord& record, std::string& rest) {
  rest.clear();
  for (const std::size_t column : o.csv->others) {
    const std::string_view cell =
        column < record.count() ? record[column] : std::string_view();
    if (o.format == Format::csv) {
      append_csv_cell(cell, rest);
    } else if (!cell.empty()) {
      if (!rest.empty()) rest += ' ';
      rest += cell;
    }
  }
}

// Cells past the header's last column: a spreadsheet's empty trailing
// column is nothing, anything else a row the header does not describe.
bool beyond_header_empty(const CsvRecord& record, std::size_t columns) {
  for (std::size_t i = columns; i < record.count(); ++i) {
    if (!record[i].empty()) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> read_header(std::string_view line, const Options& o,
                                       CsvLayout& layout) {
  CsvRecord record;
  if (Reason r = record.cut(without_bom(line), o.delimiter)) {
    return std::string(r);
  }
  if (record.blank()) return std::string("an empty header row");
  ColumnChoices choices;
  if (!o.columns.empty()) {
    if (std::optional<std::string> complaint =
            parse_columns(o.columns, choices)) {
      return complaint;
    }
  }
  const bool zone_on_lines = o.from == Form::utm && o.zone.automatic;
  if (std::optional<std::string> complaint =
          map_columns(record, o.from, zone_on_lines, choices, layout.map)) {
    return complaint;
  }
  layout.header.clear();
  layout.others.clear();
  for (std::size_t i = 0; i < record.count(); ++i) {
    layout.header.emplace_back(record[i]);
    // A header's empty last cell is a trailing delimiter, not a column.
    const bool trailing = i + 1 == record.count() && record[i].empty();
    if (!layout.map.holds_station(i) && !trailing) layout.others.push_back(i);
  }
  return std::nullopt;
}

LineError row_fields(const Options& o, std::string_view line, CsvRow& row,
                     LineFields& fields, bool& blank) {
  const CsvLayout& layout = *o.csv;
  blank = false;
  row.typed = {};
  if (Reason r = row.record.cut(line, o.delimiter)) return {r, {}};
  const CsvRecord& record = row.record;
  if (record.blank()) {
    blank = true;
    return {};
  }
  if (!beyond_header_empty(record, layout.header.size())) {
    return {"more cells than the header has columns", {}};
  }
  const auto cell = [&](Role role) {
    const std::size_t i = layout.map.at(role);
    return i < record.count() ? record[i] : std::string_view();
  };
  std::array<std::string_view, 5> cells{};
  std::size_t count = 0;
  if (layout.has_name()) cells[count++] = cell(Role::name);
  if (layout.map.at(Role::zone) != ColumnMap::kNone) {
    cells[count++] = number_cell(cell(Role::zone), false, row.numbers[0]);
  }
  // The header names the angles' columns; the station's reader takes them
  // in the order --order gives, so they are handed over in it.
  const bool latitude_first = o.order == Order::latlon;
  for (std::size_t i = 0; i < kCoordinates.size(); ++i) {
    const std::size_t k = latitude_first && i < 2 ? 1 - i : i;
    const Role role = kCoordinates[k];
    if (layout.map.at(role) == ColumnMap::kNone) continue;
    row.typed[k] = cell(role);
    const std::string_view value =
        number_cell(row.typed[k], o.decimal_comma, row.numbers[k]);
    if (value.empty()) {
      // No height is height 0; every other coordinate must be there.
      if (role == Role::third && o.from != Form::xyz) continue;
      return {"no value in column", layout.header[layout.map.at(role)]};
    }
    cells[count++] = value;
  }
  fields.assign(cells.data(), count);
  keep_others(o, record, row.rest);
  return {};
}

std::string_view row_name(const Options& o, const CsvRow& row) {
  const std::size_t i = o.csv->map.at(Role::name);
  return i < row.record.count() ? row.record[i] : std::string_view();
}

LineError anchored(const Options& o, const LineError& error,
                   std::string_view line, const CsvRow& row) {
  const auto within = [](std::string_view part, std::string_view whole) {
    return !whole.empty() && part.data() >= whole.data() &&
           part.data() + part.size() <= whole.data() + whole.size();
  };
  if (error.field.empty() || within(error.field, line)) return error;
  for (const std::string& name : o.csv->header) {
    if (within(error.field, name)) return error;
  }
  for (std::size_t k = 0; k < row.numbers.size(); ++k) {
    const std::string_view room = row.numbers[k];
    const std::string_view typed = row.typed[k];
    if (!within(error.field, room) || !within(typed, line)) continue;
    // The room holds the cell less its leading blanks, comma for point.
    const std::size_t blanks = typed.find_first_not_of(" \t");
    const auto offset =
        static_cast<std::size_t>(error.field.data() - room.data());
    return {error.what, typed.substr(blanks + offset, error.field.size())};
  }
  return {error.what, {}};
}

}  // namespace convert
