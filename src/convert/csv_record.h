// One record of a CSV file (RFC 4180, and the habits of spreadsheet
// exports): cells between a delimiter, a cell in double quotes may hold
// the delimiter and doubled quotes, a record ends with its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/numbers.h"

namespace convert {

class CsvRecord {
 public:
  // Cuts `line` (without its line feed; a carriage return before it is
  // dropped) at `delimiter`. A quote that is not closed on the line, or
  // text after a closing quote, refuses the record. A quote inside a cell
  // that does not begin with one is kept as typed, as spreadsheets read it.
  Reason cut(std::string_view line, char delimiter);

  std::size_t count() const { return cells_.size(); }
  // The cell as its value: quotes removed, doubled quotes made single.
  std::string_view operator[](std::size_t i) const { return cells_[i]; }
  // Whether every cell is empty (a row a spreadsheet left blank).
  bool blank() const;

 private:
  std::vector<std::string_view> cells_;
  std::string unquoted_;  // cells that held doubled quotes, made single
};

// `line` without a UTF-8 byte order mark at its start.
std::string_view without_bom(std::string_view line);

// A cell with blanks around it removed, and with its decimal comma made a
// point when `decimal_comma` is set (written into `room`, which outlives
// the result). Numbers are then read as any other field.
std::string_view number_cell(std::string_view cell, bool decimal_comma,
                             std::string& room);

}  // namespace convert
