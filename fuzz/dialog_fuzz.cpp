// Whole runs of the dialog, in process, from a fuzzed keyboard and a fuzzed
// data file. Whatever they hold: the run ends with status 0 or 2 (status 1
// belongs to the memory handler, which only the program installs), standard
// error is empty after status 0 and holds one of its two known forms after
// status 2, standard output is whole lines, the result file holds whole
// records of the four forms grouped by station (or its old content when no
// record was written), nothing but the run's own files appears in the
// working folder, and every descriptor the run opened is closed again.
//
// Input: byte 0 chooses the set-up (kSetups, by its low three bits; an LF
// after it is skipped). The keyboard answers follow, up to the first line
// that is exactly "%%"; the bytes after that line are the data file. The
// set-up answers the mode prompt, and in file mode the two file-name
// prompts, before the fuzzed answers: the names are fixed, so nothing
// outside the private folder can be named.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "dialog/control.h"
#include "result_shape.h"
#include "textio/io.h"

namespace {

constexpr std::string_view kBanner = " Transformation UTM - Geographic - 3D \n";
constexpr std::string_view kOldResult = "an old result line\n";

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "dialog invariant broken: %s\n", what);
  std::abort();
}

void require_ok(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "dialog fuzz set-up failed: %s: %s\n", what,
               std::strerror(errno));
  std::abort();
}

struct Setup {
  const char* answers;  // mode, and the file names in file mode
  bool file_mode;
  bool data_file;   // "d" is laid down with the data bytes
  bool old_result;  // "r" exists with old content before the run
};

// clang-format off
constexpr Setup kSetups[8] = {
    {"2\nd\nr\n",   true,  true,  false},  // '0': file mode
    {"1\n",         false, false, false},  // '1': keyboard mode
    {"2\nd\nr\n",   true,  true,  true},   // '2': an existing result file
    {"1\n",         false, true,  false},  // '3': keyboard, a file lying by
    {"2\nd\nd\n",   true,  true,  false},  // '4': one file named twice
    {"1\n",         false, false, true},   // '5': keyboard, a result lying by
    {"2\nd\nr\n",   true,  false, false},  // '6': no data file
    {"2\nd\nsub\n", true,  true,  false},  // '7': a folder as result file
};
// clang-format on

// The private folder every run works in, made once; removed at exit.
std::string g_folder;

void remove_run_files() {
  ::unlink("d");
  ::unlink("r");
}

void remove_folder() {
  if (g_folder.empty() || ::chdir(g_folder.c_str()) != 0) return;
  remove_run_files();
  ::rmdir("sub");
  if (::chdir("/") == 0) ::rmdir(g_folder.c_str());
}

void enter_private_folder() {
  if (!g_folder.empty()) return;
  char name[] = "/tmp/utmgeo3d-dialog-fuzz-XXXXXX";
  require_ok(::mkdtemp(name) != nullptr, "mkdtemp");
  g_folder = name;
  require_ok(::chdir(name) == 0, "chdir");
  require_ok(::mkdir("sub", 0700) == 0, "mkdir sub");
  std::atexit(remove_folder);
}

int memory_file(const char* name, std::string_view bytes) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  require_ok(fd >= 0, "memfd_create");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    require_ok(n > 0, "write");
    done += static_cast<std::size_t>(n);
  }
  require_ok(::lseek(fd, 0, SEEK_SET) == 0, "lseek");
  return fd;
}

std::string contents_of_fd(int fd) {
  std::string text;
  char block[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    require_ok(n >= 0, "pread");
    if (n == 0) return text;
    text.append(block, static_cast<std::size_t>(n));
    at += n;
  }
}

bool exists(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0;
}

std::string contents_of(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  require_ok(fd >= 0, "open");
  std::string text = contents_of_fd(fd);
  ::close(fd);
  return text;
}

void write_file(const char* path, std::string_view bytes) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require_ok(fd >= 0, "open for writing");
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  require_ok(n == static_cast<ssize_t>(bytes.size()), "write");
  ::close(fd);
}

std::size_t open_descriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  require_ok(dir != nullptr, "opendir /proc/self/fd");
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  ::closedir(dir);
  return count - 1;  // the listing's own descriptor
}

std::set<std::string> folder_entries() {
  DIR* dir = ::opendir(".");
  require_ok(dir != nullptr, "opendir .");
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

struct Input {
  Setup setup;
  std::string_view keyboard;
  std::string_view data;
};

Input split(std::string_view bytes) {
  Input input{kSetups[static_cast<unsigned char>(bytes[0]) & 7u], {}, {}};
  bytes.remove_prefix(1);
  if (!bytes.empty() && bytes[0] == '\n') bytes.remove_prefix(1);
  std::size_t mark = std::string_view::npos;
  if (starts_with(bytes, "%%\n")) {
    mark = 0;
  } else {
    const std::size_t found = bytes.find("\n%%\n");
    if (found != std::string_view::npos) mark = found + 1;
  }
  input.keyboard = bytes.substr(0, mark);
  if (mark != std::string_view::npos) input.data = bytes.substr(mark + 3);
  return input;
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

void check_result_file(const Setup& setup, const std::string& result,
                       std::string_view console) {
  if (setup.old_result && result == kOldResult) return;
  const std::string flaw =
      result_shape::flaw(result, result_shape::Ending::whole_stations);
  if (!flaw.empty()) std::fprintf(stderr, "result file: %s\n", flaw.c_str());
  require(flaw.empty(), "the result file is not whole records of stations");
  if (setup.file_mode) check_records_match_console(result, console);
}

void run_once(const Input& input) {
  remove_run_files();
  if (input.setup.data_file) write_file("d", input.data);
  if (input.setup.old_result) write_file("r", kOldResult);
  const std::size_t descriptors = open_descriptors();

  const std::string keyboard =
      std::string(input.setup.answers) + std::string(input.keyboard);
  const int in = memory_file("stdin", keyboard);
  const int out = memory_file("stdout", "");
  const int err = memory_file("stderr", "");
  int status = -1;
  {
    textio::Io io(in, out, err);
    status = dialog::run_dialog(io);
  }
  const std::string console = contents_of_fd(out);
  const std::string errors = contents_of_fd(err);
  ::close(in);
  ::close(out);
  ::close(err);

  require(open_descriptors() == descriptors, "a descriptor was left open");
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
  if (exists("r")) check_result_file(input.setup, contents_of("r"), console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  enter_private_folder();
  run_once(split(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
