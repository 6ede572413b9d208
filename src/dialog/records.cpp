/*
 * Reads stations from the keyboard or the data file and turns the outcome of each read into the
 * dialog's next step. Keyboard answers are asked for in a retry loop that ends in after_conversion
 * or finished. A data record is read once, and its outcome passes through read_record and then
 * step_after. Values land directly in the variables the caller names.
 */
#include "dialog/conversions.h"

namespace dialog {

using textio::Handles;
using textio::Outcome;

bool ask_station(Dialog& d) {
  d.io.wrfree(d.io.console, "Station name (8 characters max) : ");
  // An outcome other than ok counts as the end of the run; the name has no retry of its own.
  return d.io.read_line(d.io.keyboard, 8, d.s.station.ref(), Handles::none) ==
         Outcome::ok;
}

Step ask_reals(Dialog& d, bool station_first, std::string_view prompt,
               double& a, double& b, double& c) {
  const bool read = ask_until_read([&] {
    if (station_first && !ask_station(d)) return Outcome::stopped;
    d.io.wrfree(d.io.console, prompt);
    return d.io.read_free_form(
        d.io.keyboard,
        {textio::Item::real(a), textio::Item::real(b), textio::Item::real(c)},
        Handles::error);
  });
  return read ? Step::after_conversion : Step::finished;
}

Record read_record(Dialog& d, std::initializer_list<textio::Item> items,
                   textio::Where where) {
  switch (d.io.read_free_form(d.io.data, items, Handles::every, where)) {
    case Outcome::ok:
      d.summary.note_record(d.io.last_failure().notes);
      return Record::read;
    case Outcome::error:
      return Record::error;
    case Outcome::end: {
      // Only an end met before the record's first value ends the data
      // file quietly; one met inside the record cuts it short.
      const textio::ReadFailure& failure = d.io.last_failure();
      // With three items wanted, 3 done is a whole record and its notes count as they do for ok. 2
      // done is an error, and 0 done is an error only if a value had begun.
      if (failure.items_done == items.size()) {
        d.summary.note_record(failure.notes);
        return Record::read;
      }
      const bool begun = failure.items_done > 0 || failure.value_begun;
      return begun ? Record::error : Record::end;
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
  // Reached only by a value outside the enumerators, which all return above.
  return Step::finished;
}

}  // namespace dialog
