// Whole runs of the dialog, in process, from a fuzzed keyboard and a fuzzed
// data file. Whatever they hold: the run ends with status 0 or 2 (status 1
// belongs to the memory handler, which only the program installs), standard
// error is empty after status 0 and holds one of its two known forms after
// status 2, standard output is whole lines, the result file holds whole
// records of the four forms grouped by station (or its old content when no
// record was written), nothing but the run's own files appears in the
// working folder, and every descriptor the run opened is closed again.
//
// The input is that of dialog_run.h.
#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "dialog_run.h"
#include "result_shape.h"

namespace {

constexpr std::string_view kBanner = " Transformation UTM - Geographic - 3D \n";

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "dialog invariant broken: %s\n", what);
  std::abort();
}

bool exists(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0;
}

std::set<std::string> folder_entries() {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) dialog_run::fail_set_up("opendir .");
  std::set<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(dir);
  return names;
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// After status 2: the location line and the message line of the run-time
// error stop, or the one line that follows "Data file error".
bool known_error_report(std::string_view err) {
  if (err.empty() || err.back() != '\n') return false;
  err.remove_suffix(1);
  const std::size_t lf = err.find('\n');
  if (lf == std::string_view::npos) {
    return starts_with(err, "Data file 'd', line ");
  }
  const std::string_view location = err.substr(0, lf);
  const std::string_view message = err.substr(lf + 1);
  return starts_with(location, "At line ") &&
         location.find(" (unit = ") != std::string_view::npos &&
         location.back() == ')' &&
         message.find('\n') == std::string_view::npos &&
         starts_with(message, "Run-time error: ");
}

std::size_t count_of(std::string_view text, std::string_view line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string_view::npos;
       at = text.find(line, at + line.size())) {
    ++count;
  }
  return count;
}

// Every record has its block on the console, and every block its record:
// no station is converted without its records reaching the file.
void check_records_match_console(std::string_view result,
                                 std::string_view console) {
  const std::size_t decimal =
      count_of(console, "\n --          Degres decim.     :\n");
  const std::size_t utm = count_of(console, "\n -- UTM coordinates :\n") +
                          count_of(console, "\n -- UTM coordinates : \n");
  const std::size_t tridim = count_of(console, "\n -- Tridim coordinates :\n");
  require(result_shape::tagged_count(result, ";DEC;") == decimal,
          "DEC records and blocks differ");
  require(result_shape::tagged_count(result, ";DMS;") == decimal,
          "DMS records and blocks differ");
  require(result_shape::tagged_count(result, ";UTM;") == utm,
          "UTM records and blocks differ");
  require(result_shape::tagged_count(result, ";TRD;") == tridim,
          "TRD records and blocks differ");
}

void check_result_file(const dialog_run::Setup& setup,
                       const std::string& result, std::string_view console) {
  if (setup.old_result && result == dialog_run::kOldResult) return;
  const std::string flaw =
      result_shape::flaw(result, result_shape::Ending::whole_stations);
  if (!flaw.empty()) std::fprintf(stderr, "result file: %s\n", flaw.c_str());
  require(flaw.empty(), "the result file is not whole records of stations");
  if (setup.file_mode) check_records_match_console(result, console);
}

void run_once(const dialog_run::Input& input) {
  const dialog_run::Run run = dialog_run::run(input);
  const int status = run.status;
  const std::string& console = run.console;
  const std::string& errors = run.errors;

  require(run.descriptors_closed, "a descriptor was left open");
  require(status == 0 || status == 2, "an exit status other than 0 or 2");
  require(starts_with(console, kBanner), "standard output lacks the banner");
  require(console.back() == '\n', "standard output ends in a cut line");
  if (status == 0) {
    require(errors.empty(), "status 0 with text on standard error");
  } else {
    require(known_error_report(errors), "an unknown report on standard error");
  }

  const std::set<std::string> entries = folder_entries();
  for (const std::string& name : entries) {
    require(name == "d" || name == "r" || name == "sub",
            "a file other than the run's own was made");
  }
  require(input.setup.data_file || !exists("d"), "a missing file was created");
  if (!input.setup.file_mode) {
    require(input.setup.old_result || !exists("r"),
            "keyboard mode made a result file");
  }
  if (run.result_exists) check_result_file(input.setup, run.result, console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  run_once(dialog_run::split(
      std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
