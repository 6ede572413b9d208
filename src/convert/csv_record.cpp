/*
 * Splits one line into cells in a single left-to-right pass and prepares cells for reading as
 * numbers. A cell is a view into the caller's line, or into the record's own buffer when doubled
 * quotes had to be made single, so both must stay unchanged while cells are in use.
 */
#include "convert/csv_record.h"

#include <algorithm>

namespace convert {
namespace {

constexpr std::string_view kBom = "\xef\xbb\xbf";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Reason CsvRecord::cut(std::string_view line, char delimiter) {
  // Views from an earlier cut end here, and a refused line leaves the cells cut before the fault.
  cells_.clear();
  unquoted_.clear();
  // The views into unquoted_ must not move while it grows: a record's
  // unquoted cells are never longer than the record.
  unquoted_.reserve(line.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t i = 0;
  while (true) {
    if (i < line.size() && line[i] == '"') {
      const std::size_t start = unquoted_.size();
      bool doubled = false;
      std::size_t j = i + 1;
      const std::size_t first = j;
      while (true) {
        const std::size_t quote = line.find('"', j);
        if (quote == std::string_view::npos) {
          return "a quote not closed on its line";
        }
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
          // Keeps the first quote of the pair and skips the second: "a""b" appends a" here, then b
          // at the closing quote.
          unquoted_.append(line.substr(j, quote + 1 - j));
          doubled = true;
          j = quote + 2;
          continue;
        }
        if (doubled) {
          unquoted_.append(line.substr(j, quote - j));
          cells_.emplace_back(unquoted_.data() + start,
                              unquoted_.size() - start);
        } else {
          cells_.push_back(line.substr(first, quote - first));
        }
        i = quote + 1;
        break;
      }
      if (i < line.size() && line[i] != delimiter) {
        return "text after a closing quote";
      }
    } else {
      const std::size_t end = std::min(line.find(delimiter, i), line.size());
      cells_.push_back(line.substr(i, end - i));
      i = end;
    }
    // Tested before stepping over the delimiter, so a, gives two cells, the last empty, and an
    // empty line gives one empty cell.
    if (i == line.size()) return nullptr;
    ++i;  // the delimiter
  }
}

bool CsvRecord::blank() const {
  for (const std::string_view c : cells_) {
    if (!c.empty()) return false;
  }
  return true;
}

std::string_view without_bom(std::string_view line) {
  if (line.starts_with(kBom)) line.remove_prefix(kBom.size());
  return line;
}

std::string_view number_cell(std::string_view cell, bool decimal_comma,
                             std::string& room) {
  while (!cell.empty() && is_blank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && is_blank(cell.back())) cell.remove_suffix(1);
  // Only the first comma is changed: 1,234,5 becomes 1.234,5.
  const std::size_t comma = cell.find(',');
  if (!decimal_comma || comma == std::string_view::npos) return cell;
  room.assign(cell);
  room[comma] = '.';
  return room;
}

}  // namespace convert
