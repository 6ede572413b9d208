// The shape of a result file: fixed-width records of the four known forms,
// each ended by a line feed, and grouped by station the way the three
// conversions write them. Shared by the whole-run fuzz target and the tests
// that kill or starve the program in the middle of a run.
#pragma once

#include <string>
#include <string_view>

namespace result_shape {

// What may end the file.
enum class Ending {
  whole_stations,  // every station has all of its records
  cut_station,     // the last station may lack its last records
};

// Why `file` is not a result file of that shape, or "" when it is.
std::string flaw(std::string_view file, Ending ending);

// The number of records in a file that has no flaw.
std::size_t record_count(std::string_view file);
// The number of its records tagged `tag` (";DEC;", ";DMS;", ";UTM;",
// ";TRD;"); a station name that holds the tag does not count.
std::size_t tagged_count(std::string_view file, std::string_view tag);

}  // namespace result_shape
