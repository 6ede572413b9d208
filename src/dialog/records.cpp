#include "dialog/conversions.h"

namespace dialog {

using textio::Handles;
using textio::Outcome;

bool ask_station(Dialog& d) {
  d.io.wrfree(d.io.console, "Station name (8 characters max) : ");
  return d.io.read_line(d.io.keyboard, 8, d.s.station.ref(), Handles::none) ==
         Outcome::ok;
}

Record read_record(Dialog& d, std::initializer_list<textio::Item> items,
                   textio::Where where) {
  switch (
      d.io.read_free_form(d.io.data, items, Handles::error_and_end, where)) {
    case Outcome::ok:
      return Record::read;
    case Outcome::error:
      return Record::error;
    case Outcome::end: {
      const std::size_t done = d.io.last_failure().items_done;
      if (done == items.size()) return Record::read;
      return done == 0 ? Record::end : Record::error;
    }
    case Outcome::stopped:
      return Record::stopped;
  }
  return Record::stopped;
}

Step step_after(Record record) {
  switch (record) {
    case Record::read:
      return Step::after_conversion;
    case Record::error:
      return Step::data_file_error;
    case Record::end:
      return Step::shutdown;
    case Record::stopped:
      return Step::finished;
  }
  return Step::finished;
}

}  // namespace dialog
