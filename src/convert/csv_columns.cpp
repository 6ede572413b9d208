/*
 * Works out which column of a CSV header holds each value of a station. parse_columns turns the
 * text of --columns into one choice per role, and map_columns then matches those choices, or
 * failing them the usual header names for the input form, against the header. Roles are the common
 * key: their numeric value indexes both the choices and the resulting map. Failures come back as
 * the text of a complaint, and an empty optional means success. Names are compared without regard
 * to ASCII case, and blanks around header cells are ignored.
 */
#include "convert/csv_columns.h"

#include <charconv>
#include <span>
#include <vector>

namespace convert {
namespace {

// Several keys share a role, so lon, e and x all fill the same slot, whatever the input form is.
struct Key {
  std::string_view name;
  Role role;
};
// The keys of --columns, and the header names they stand for.
constexpr std::array<Key, 21> kKeys{{
    {"name", Role::name},       {"id", Role::name},
    {"mgrs", Role::first},      {"reference", Role::first},
    {"point", Role::name},      {"zone", Role::zone},
    {"lon", Role::first},       {"longitude", Role::first},
    {"e", Role::first},         {"easting", Role::first},
    {"x", Role::first},         {"lat", Role::second},
    {"latitude", Role::second}, {"n", Role::second},
    {"northing", Role::second}, {"y", Role::second},
    {"h", Role::third},         {"height", Role::third},
    {"alt", Role::third},       {"elevation", Role::third},
    {"z", Role::third},
}};

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Returns a view into the caller's bytes, so nothing is copied. A cell of blanks alone becomes
// empty.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// The header names looked for, most telling first, by role and form: our
// own CSV output's names come first so that it reads back as it is.
struct Names {
  // The order of names is the order of preference: a geographic header "x,lon" gives column 1,
  // lon, although x stands first in the row. Slots left over in the array are empty, and the first
  // empty one ends the list.
  Role role;
  std::array<std::string_view, 7> names;
  std::string_view what;  // the role in a complaint
};
constexpr std::array<Names, 3> kGeographic{{
    {Role::first,
     {"lon", "longitude", "long", "x", "easting", "e"},
     "longitude"},
    {Role::second, {"lat", "latitude", "y", "northing", "n"}, "latitude"},
    {Role::third,
     {"h", "height", "alt", "altitude", "elevation", "z"},
     "height"},
}};
constexpr std::array<Names, 3> kGrid{{
    {Role::first, {"easting", "e", "x"}, "easting"},
    {Role::second, {"northing", "n", "y"}, "northing"},
    {Role::third,
     {"h", "height", "alt", "altitude", "elevation", "z"},
     "height"},
}};
constexpr std::array<Names, 3> kGeocentric{{
    {Role::first, {"x"}, "X"},
    {Role::second, {"y"}, "Y"},
    {Role::third, {"z"}, "Z"},
}};
// An MGRS reference is one cell: the first coordinate, with no second.
constexpr std::array<Names, 2> kReference{{
    {Role::first,
     {"mgrs", "reference", "ref", "grid_ref", "gridref"},
     "MGRS reference"},
    {Role::third,
     {"h", "height", "alt", "altitude", "elevation", "z"},
     "height"},
}};
constexpr Names kName{Role::name, {"name", "id", "point", "station"}, "name"};
constexpr Names kZone{Role::zone, {"zone"}, "zone"};

// The suffix our CSV output gives the angle columns of a form.
std::string_view angle_suffix(Form from) {
  // The suffix is put after lon or lat by find_role, so a header with both lon_deg and lon_dms is
  // read from the column that fits the form. Forms without angle columns get an empty suffix,
  // which skips that search.
  switch (from) {
    case Form::grads:
      return "_gr";
    case Form::degrees:
      return "_deg";
    case Form::dms:
      return "_dms";
    case Form::utm:
    case Form::xyz:
    case Form::scale:
    case Form::convergence:
    case Form::mgrs:
      break;
  }
  return {};
}

std::span<const Names> coordinates_of(Form from) {
  switch (from) {
    case Form::utm:
      return kGrid;
    case Form::xyz:
      return kGeocentric;
    case Form::mgrs:
      return kReference;
    case Form::grads:
    case Form::degrees:
    case Form::dms:
    case Form::scale:
    case Form::convergence:
      break;
  }
  return kGeographic;
}

// Returns a position counted from 0. When two cells carry the same name the leftmost wins.
std::size_t find_name(const CsvRecord& header, std::string_view name) {
  for (std::size_t i = 0; i < header.count(); ++i) {
    if (same_name(trimmed(header[i]), name)) return i;
  }
  return ColumnMap::kNone;
}

// The column of one role: as chosen, else the first usual name found.
std::optional<std::string> find_role(const CsvRecord& header, const Names& n,
                                     std::string_view suffix,
                                     const ColumnChoice& choice,
                                     std::size_t& column) {
  column = ColumnMap::kNone;
  // Positions count from 1 and 0 means the choice is a name. With 5 header cells, position 5 gives
  // index 4 and position 6 is a complaint.
  if (choice.given && choice.position > 0) {
    if (choice.position > header.count()) {
      return "column " + std::to_string(choice.position) + " for the " +
             std::string(n.what) + " is beyond the header's " +
             std::to_string(header.count());
    }
    column = choice.position - 1;
    return std::nullopt;
  }
  // A name that was chosen must be found: there is no falling back to the usual names, which could
  // read a different column from the one asked for.
  if (choice.given) {
    column = find_name(header, choice.name);
    if (column == ColumnMap::kNone) {
      return "no column '" + choice.name + "' in the header for the " +
             std::string(n.what);
    }
    return std::nullopt;
  }
  if (!suffix.empty() && (n.role == Role::first || n.role == Role::second)) {
    const std::string own = std::string(n.role == Role::first ? "lon" : "lat") +
                            std::string(suffix);
    column = find_name(header, own);
    if (column != ColumnMap::kNone) return std::nullopt;
  }
  for (const std::string_view name : n.names) {
    if (name.empty()) break;
    column = find_name(header, name);
    if (column != ColumnMap::kNone) return std::nullopt;
  }
  // Finding nothing is no complaint here. The column stays kNone, and map_columns decides whether
  // the role may be absent.
  return std::nullopt;
}

std::string missing(const Names& n) {
  std::string text = "no " + std::string(n.what) + " column in the header (";
  for (const std::string_view name : n.names) {
    if (name.empty()) break;
    // A text still ending in the bracket has no name yet, so no comma is due. For the grid's
    // easting this gives "no easting column in the header (easting, e, x); name it with
    // --columns".
    if (text.back() != '(') text += ", ";
    text += name;
  }
  return text + "); name it with --columns";
}

}  // namespace

bool ColumnMap::holds_station(std::size_t column) const {
  for (const std::size_t i : index) {
    if (i == column) return true;
  }
  return false;
}

std::optional<std::string> parse_columns(std::string_view spec,
                                         ColumnChoices& choices) {
  // Each pass takes one KEY=COLUMN item off the front. An empty item, as an empty spec or a
  // trailing comma leaves, matches no key and is refused. Items before a refused one have already
  // been stored in choices.
  while (true) {
    const std::size_t comma = spec.find(',');
    const std::string_view item = spec.substr(0, comma);
    const std::size_t equals = item.find('=');
    const std::string_view key = item.substr(0, equals);
    const Key* found = nullptr;
    for (const Key& k : kKeys) {
      if (same_name(k.name, key)) found = &k;
    }
    if (found == nullptr || equals == std::string_view::npos ||
        equals + 1 == item.size()) {
      return "--columns takes KEY=COLUMN,... with KEY name, zone, lon, lat, "
             "e, n, x, y, h, z or mgrs: '" +
             std::string(item) + "'";
    }
    const std::string_view column = item.substr(equals + 1);
    ColumnChoice& c = choices[static_cast<std::size_t>(found->role)];
    // The choice is replaced whole, so the last item for a role wins: "e=1,lon=2" leaves column 2.
    c = ColumnChoice{std::string(column), 0, true};
    std::size_t position = 0;
    const auto [end, ec] =
        std::from_chars(column.data(), column.data() + column.size(), position);
    // Only an item that is a number to its last character is a position: "3" is the third column,
    // while "3a", or a number too large for size_t, stays a name.
    if (ec == std::errc() && end == column.data() + column.size()) {
      if (position == 0) return std::string("--columns counts columns from 1");
      c.position = position;
    }
    if (comma == std::string_view::npos) return std::nullopt;
    spec.remove_prefix(comma + 1);
  }
}

std::optional<std::string> map_columns(const CsvRecord& header, Form from,
                                       bool zone_on_lines,
                                       const ColumnChoices& choices,
                                       ColumnMap& map) {
  // Starts afresh, so that no column from an earlier header stays in the map.
  map = ColumnMap{};
  std::vector<const Names*> roles{&kName};
  if (from == Form::utm && zone_on_lines) roles.push_back(&kZone);
  for (const Names& n : coordinates_of(from)) roles.push_back(&n);
  for (const Names* n : roles) {
    const std::size_t r = static_cast<std::size_t>(n->role);
    if (std::optional<std::string> complaint = find_role(
            header, *n, angle_suffix(from), choices[r], map.index[r])) {
      return complaint;
    }
    // The name and a height are optional, but for X, Y, Z every one counts.
    const bool needed =
        n->role != Role::name && (n->role != Role::third || from == Form::xyz);
    if (needed && map.index[r] == ColumnMap::kNone) return missing(*n);
  }
  // A choice for a role outside the list would otherwise be dropped silently, such as lat=2 with
  // MGRS input, or a zone when the lines carry none.
  for (std::size_t r = 0; r < kRoleCount; ++r) {
    bool read = false;
    for (const Names* n : roles) read = read || n->role == static_cast<Role>(r);
    if (choices[r].given && !read) {
      return "--columns chose '" + choices[r].name +
             "' for a value this input does not read";
    }
  }
  // Compares each pair of roles once and passes over the unmapped ones. With the header "lon,lat"
  // and lon=2, the longitude takes index 1 by choice and the latitude finds index 1 by name, so
  // column 2 is reported.
  for (std::size_t r = 0; r < kRoleCount; ++r) {
    for (std::size_t q = r + 1; q < kRoleCount; ++q) {
      if (map.index[r] != ColumnMap::kNone && map.index[r] == map.index[q]) {
        return "column " + std::to_string(map.index[r] + 1) +
               " is chosen for two values";
      }
    }
  }
  return std::nullopt;
}

}  // namespace convert
