// Which cells of a CSV record hold the station: chosen by header name or
// position with --columns, or found from the usual header names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/csv_record.h"
#include "convert/options.h"

namespace convert {

// What a column holds. The three coordinates are those of the input form:
// longitude, latitude and height; easting, northing and height; X, Y, Z.
enum class Role : std::uint8_t { name, zone, first, second, third };
inline constexpr std::size_t kRoleCount = 5;

// One role's column as --columns gives it: a header name, or a position
// counted from 1.
struct ColumnChoice {
  std::string name;
  std::size_t position = 0;  // 0: by name, or not given
  bool given = false;
};
using ColumnChoices = std::array<ColumnChoice, kRoleCount>;

// Reads KEY=COLUMN,... (keys name, zone, lon, lat, e, n, x, y, h, z, mgrs and
// their long forms, in any case). Returns a complaint, or nothing.
std::optional<std::string> parse_columns(std::string_view spec,
                                         ColumnChoices& choices);

// The header's column of each role, and which columns are none of them.
struct ColumnMap {
  static constexpr std::size_t kNone = SIZE_MAX;
  std::array<std::size_t, kRoleCount> index{kNone, kNone, kNone, kNone, kNone};
  std::size_t at(Role r) const { return index[static_cast<std::size_t>(r)]; }
  bool holds_station(std::size_t column) const;
};

// Finds each role's column in the header row for input of form `from`; the
// zone is looked for only when `zone_on_lines`. Returns a complaint naming
// what is missing, or nothing.
std::optional<std::string> map_columns(const CsvRecord& header, Form from,
                                       bool zone_on_lines,
                                       const ColumnChoices& choices,
                                       ColumnMap& map);

}  // namespace convert
