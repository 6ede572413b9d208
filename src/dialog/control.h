// The dialog's skeleton: start-up, the set-up questions, the type dispatch,
// the continuation and the shutdown.
#pragma once

#include "dialog/state.h"

namespace dialog {

// Where the dialog goes next. Every step function returns one.
enum class Step {
  mode,              // entry mode prompt
  file_names,        // data and result file names (file mode)
  zone,              // zone prompt
  zone_assistance,   // zone worked out from a longitude
  type_prompt,       // input type prompt
  dispatch,          // start the conversion of the input type
  after_conversion,  // next record, or the continuation prompt
  data_file_error,   // a data record could not be read
  shutdown,          // close the files and stop
  finished,          // the run has ended
};

// Asks until an answer is read. `ask` writes what goes before the answer
// and reads it, returning the read's outcome; a bad answer (`error`) is
// asked again from the start. True once read; false when the run ended.
template <typename Ask>
bool ask_until_read(Ask ask) {
  for (;;) {
    switch (ask()) {
      case textio::Outcome::ok:
        return true;
      case textio::Outcome::error:
        continue;
      case textio::Outcome::end:
      case textio::Outcome::stopped:
        return false;
    }
  }
}

// Runs the whole dialog on `io` and returns the exit status of the run. A
// file run is spread over threads as `plan` says; without one, as the
// program's plan says.
int run_dialog(textio::Io& io, const FileRunPlan& plan);
int run_dialog(textio::Io& io);

// The program's plan: every thread textio::thread_count() allows.
FileRunPlan program_plan();

// Starts the conversion of the input type: converts one station.
Step dispatch(Dialog& d);

// The dialog on standard input, output and error; main() settles the
// memory and signal handling of the process first.
int run_program();

// The zone whose central meridian is the nearest one at or west of the
// longitude (degrees); a longitude above 180 is first taken 360 lower,
// and that is stored back.
std::int32_t zone_of_longitude(double& zonelon);

}  // namespace dialog
