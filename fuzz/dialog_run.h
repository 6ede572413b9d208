// Whole runs of the dialog in process, from a keyboard and a data file given
// as bytes, in a private folder made once per process. Shared by the
// whole-run fuzz target and the one that holds a run against itself with
// every fast path off.
//
// Input: byte 0 chooses the set-up (kSetups, by its low three bits; an LF
// after it is skipped). The keyboard answers follow, up to the first line
// that is exactly "%%"; the bytes after that line are the data file. The
// set-up answers the mode prompt, and in file mode the two file-name
// prompts, before the fuzzed answers: the names are fixed, so nothing
// outside the private folder can be named.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialog/state.h"

namespace dialog_run {

struct Setup {
  const char* answers;  // mode, and the file names in file mode
  bool file_mode;
  bool data_file;   // "d" is laid down with the data bytes
  bool old_result;  // "r" exists with old content before the run
};

// What "r" holds before a run whose set-up has old_result.
inline constexpr std::string_view kOldResult = "an old result line\n";

struct Input {
  Setup setup;
  std::string_view keyboard;
  std::string_view data;
};

// `bytes` must not be empty.
Input split(std::string_view bytes);

// Everything a run leaves behind.
struct Run {
  int status = -1;
  std::string console;
  std::string errors;
  bool result_exists = false;
  std::string result;
  // Every descriptor the run opened was closed again.
  bool descriptors_closed = false;
};

// Lays down the run's files in the private folder (entered on the first
// call, removed at exit) and runs the whole dialog once, with the program's
// plan for a file run or with `plan`. The files stay until the next run.
Run run(const Input& input);
Run run(const Input& input, const dialog::FileRunPlan& plan);

// Stops the process, naming `target`, when `what` differs between two runs
// (`a` of the run called `a_name`, `b` of the one called `b_name`): where,
// and the text around it in both.
void require_same(const char* target, std::string_view what,
                  std::string_view a_name, std::string_view a,
                  std::string_view b_name, std::string_view b);

// Stops the process with `what` and the system's error on standard error.
[[noreturn]] void fail_set_up(const char* what);

}  // namespace dialog_run
