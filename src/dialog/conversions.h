// The three conversions the type dispatch starts. Each converts one station
// (typed at the keyboard or read from one data record) and returns the step
// that follows.
#pragma once

#include <initializer_list>
#include <string_view>

#include "dialog/control.h"

namespace dialog {

Step convert_utm(Dialog& d);
Step convert_geo(Dialog& d);
Step convert_trd(Dialog& d);

// Station name prompt and answer of keyboard mode. False when the run ended.
bool ask_station(Dialog& d);

// Keyboard mode: three reals typed after `prompt`, asked again after a bad
// answer; with `station_first` the station name is asked before each try.
// Returns after_conversion once they are read, finished when the run ended.
Step ask_reals(Dialog& d, bool station_first, std::string_view prompt,
               double& a, double& b, double& c);

// What reading one data record leads to.
enum class Record {
  read,   // convert it
  error,  // "Data file error"
  end,    // the data file ended before the record began: shut down
  stopped,
};
// Reads one record of the data file into `items`. A record whose items were
// all read is converted whatever else its last line holds; one that the end
// of the file cuts short is an error.
Record read_record(Dialog& d, std::initializer_list<textio::Item> items,
                   textio::Where where = textio::Where::current());

// The step a record outcome other than `read` leads to.
Step step_after(Record record);

}  // namespace dialog
