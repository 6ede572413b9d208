/*
 * Checks how a CSV header becomes a map from roles to column positions. The header is cut into a
 * CsvRecord, the --columns text, when there is one, is parsed into ColumnChoices, and map_columns
 * combines the two with the input form to fill a ColumnMap. Both parse_columns and map_columns
 * return an empty optional on success and a complaint otherwise. The second test gives
 * parse_columns malformed texts on their own.
 */
#include "convert/csv_columns.h"

#include <gtest/gtest.h>

namespace convert {
namespace {

// Stands for a role without a column. Positions in the map count from 0, so 0 is a real column and
// cannot serve as the mark.
constexpr std::size_t kNone = ColumnMap::kNone;

// The --columns option counts from 1 and the map from 0: for "Station,Long,Lat,Alt" the choice h=4
// must put the third value at position 3. Chosen columns may be mixed with ones found by their
// usual names, as in the row that chooses only the MGRS reference and still finds the name.
TEST(CsvColumns, HeaderNamesChoicesAndComplaints) {
  struct Case {
    const char* header;
    Form from;
    // Matters for UTM input: when true, a header without a zone column is refused; when false, a
    // zone column that is present stays unmapped. Degrees, xyz and MGRS rows pass true and still
    // need no zone.
    bool zone_on_lines;
    const char* columns;    // --columns, or nullptr
    const char* complaint;  // nullptr: found as below
    // Longitude, latitude and height for degrees, whatever their order in the header; easting,
    // northing and height for UTM; X, Y and Z for xyz. For MGRS the first is the reference, the
    // second stays kNone and the third is the height. Rows with a complaint hold zeros here that
    // are not compared.
    std::size_t name, zone, first, second, third;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"Name,Lon,Lat,H", Form::degrees, true, nullptr, nullptr, 0, kNone, 1, 2, 3, "usual names in any case"},
      {"id,latitude,longitude", Form::degrees, true, nullptr, nullptr, 0, kNone, 2, 1, kNone, "latitude first, no height"},
      {"name,zone,easting,northing,h,rest,error", Form::utm, true, nullptr, nullptr, 0, 1, 2, 3, 4, "our own CSV output"},
      {"name,zone,easting,northing", Form::utm, false, nullptr, nullptr, 0, kNone, 2, 3, kNone, "zone given on the command line"},
      {"x,y,z,lon_deg,lat_deg", Form::degrees, true, nullptr, nullptr, kNone, kNone, 3, 4, 2, "our angle columns before x and y"},
      {"name,x,y,z", Form::xyz, true, nullptr, nullptr, 0, kNone, 1, 2, 3, "geocentric"},
      {" Point , X , Y ,Elevation,", Form::degrees, true, nullptr, nullptr, 0, kNone, 1, 2, 3, "blanks around names"},
      {"Station,Long,Lat,Alt", Form::degrees, true, "name=Station,lon=Long,h=4", nullptr, 0, kNone, 1, 2, 3, "chosen by name and position"},
      {"a,b,c", Form::degrees, true, "LAT=1,Lon=2", nullptr, kNone, kNone, 1, 0, kNone, "keys in any case"},
      {"name,lat", Form::degrees, true, nullptr, "no longitude column in the header (lon, longitude, long, x, easting, e); name it with --columns", 0, 0, 0, 0, 0, "no longitude"},
      {"name,zone,easting", Form::utm, true, nullptr, "no northing column in the header (northing, n, y); name it with --columns", 0, 0, 0, 0, 0, "no northing"},
      {"name,easting,northing", Form::utm, true, nullptr, "no zone column in the header (zone); name it with --columns", 0, 0, 0, 0, 0, "zone needed"},
      {"x,y", Form::xyz, true, nullptr, "no Z column in the header (z); name it with --columns", 0, 0, 0, 0, 0, "Z needed"},
      {"lon,lat", Form::degrees, true, "lon=Long", "no column 'Long' in the header for the longitude", 0, 0, 0, 0, 0, "chosen name absent"},
      {"lon,lat", Form::degrees, true, "h=3", "column 3 for the height is beyond the header's 2", 0, 0, 0, 0, 0, "position beyond"},
      {"lon,lat", Form::degrees, true, "lat=1", "column 1 is chosen for two values", 0, 0, 0, 0, 0, "one column twice"},
      {"lon,lat,zone", Form::degrees, true, "zone=zone", "--columns chose 'zone' for a value this input does not read", 0, 0, 0, 0, 0, "zone for degrees"},
      {"Point,MGRS,Height", Form::mgrs, true, nullptr, nullptr, 0, kNone, 1, kNone, 2, "an MGRS reference and a height"},
      {"name,Grid", Form::mgrs, true, "mgrs=Grid", nullptr, 0, kNone, 1, kNone, kNone, "the reference chosen by its key"},
      {"name,lat,lon", Form::mgrs, true, nullptr, "no MGRS reference column in the header (mgrs, reference, ref, grid_ref, gridref); name it with --columns", 0, 0, 0, 0, 0, "angles are no reference"},
      {"name,ref,lat", Form::mgrs, true, "lat=lat", "--columns chose 'lat' for a value this input does not read", 0, 0, 0, 0, 0, "no second coordinate in MGRS"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvRecord header;
    ASSERT_EQ(header.cut(c.header, ','), nullptr);
    ColumnChoices choices;
    // Without a --columns text the choices stay as constructed, and the header's usual names alone
    // decide.
    if (c.columns != nullptr) {
      ASSERT_EQ(parse_columns(c.columns, choices), std::nullopt);
    }
    ColumnMap map;
    const std::optional<std::string> complaint =
        map_columns(header, c.from, c.zone_on_lines, choices, map);
    if (c.complaint != nullptr) {
      ASSERT_TRUE(complaint.has_value());
      EXPECT_EQ(*complaint, c.complaint);
      // After a complaint the map is not looked at.
      continue;
    }
    ASSERT_EQ(complaint, std::nullopt);
    EXPECT_EQ(map.at(Role::name), c.name);
    EXPECT_EQ(map.at(Role::zone), c.zone);
    EXPECT_EQ(map.at(Role::first), c.first);
    EXPECT_EQ(map.at(Role::second), c.second);
    EXPECT_EQ(map.at(Role::third), c.third);
  }
}

TEST(CsvColumns, BadColumnsOptionsAreRefused) {
  struct Case {
    const char* spec;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"lon",         "no equals sign"},
      {"lon=",        "no column"},
      {"colour=3",    "unknown key"},
      {"lon=1,,lat=2", "empty item"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColumnChoices choices;
    const std::optional<std::string> complaint = parse_columns(c.spec, choices);
    ASSERT_TRUE(complaint.has_value());
    // Only the start of the message is fixed, so the rest of it may change without touching this
    // test.
    EXPECT_TRUE(complaint->starts_with("--columns takes KEY=COLUMN"))
        << *complaint;
  }
  // "lon=0" has the right shape, key and column, but no column has the number 0, so it gets a
  // message of its own instead of the general one.
  ColumnChoices choices;
  EXPECT_EQ(parse_columns("lon=0", choices),
            std::optional<std::string>("--columns counts columns from 1"));
}

}  // namespace
}  // namespace convert
