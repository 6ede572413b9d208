/*
 * Runs the dialog once, in process, from a fuzzed byte string, and gathers what the run leaves for
 * the caller to judge. split turns the bytes into one of eight setups, the keyboard text and the
 * data file, and run plays them through descriptors in memory while "d", "r" and "sub" lie in a
 * private folder. That folder becomes the working directory of the whole process and serves every
 * run, so the relative names here hold only while nothing else changes directory. A system call
 * that fails during this preparation aborts the process instead of passing for a finding.
 */
#include "dialog_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialog/control.h"
#include "support/scratch_name.h"
#include "textio/io.h"

namespace dialog_run {
namespace {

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

void require_ok(bool holds, const char* what) {
  if (!holds) fail_set_up(what);
}

// The private folder every run works in, made once; removed at exit.
std::string g_folder;

void remove_run_files() {
  ::unlink("d");
  ::unlink("r");
}

void remove_folder() {
  // Without this check the relative unlinks below could hit files of the same name in another
  // directory.
  if (g_folder.empty() || ::chdir(g_folder.c_str()) != 0) return;
  remove_run_files();
  ::rmdir("sub");
  // Steps out first, so that the folder is not the working directory when it is removed.
  if (::chdir("/") == 0) ::rmdir(g_folder.c_str());
}

void enter_private_folder() {
  if (!g_folder.empty()) return;
  std::string name = scratch_name("utmgeo3d-dialog-fuzz");
  // mkdtemp writes the final name into the buffer, so name is the real path only from here on.
  require_ok(::mkdtemp(name.data()) != nullptr, "mkdtemp");
  g_folder = name;
  require_ok(::chdir(name.c_str()) == 0, "chdir");
  require_ok(::mkdir("sub", 0700) == 0, "mkdir sub");
  std::atexit(remove_folder);
}

int memory_file(const char* name, std::string_view bytes) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  require_ok(fd >= 0, "memfd_create");
  std::size_t done = 0;
  // Goes on after a short write; empty input skips the loop, so a write of 0 bytes counts as
  // failure.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    require_ok(n > 0, "write");
    done += static_cast<std::size_t>(n);
  }
  // The writes left the offset at the end, where a reader would see end of file at once.
  require_ok(::lseek(fd, 0, SEEK_SET) == 0, "lseek");
  return fd;
}

// Reads by explicit position, so the whole content comes back wherever the run left the
// descriptor's own offset.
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
  // lstat does not follow links, so even a dangling link counts as existing.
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

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Shows `text` around `at` with its control characters escaped.
std::string excerpt(std::string_view text, std::size_t at) {
  // Up to 40 bytes before the spot and 80 in all: at 100 shows bytes 60 to 139, at 10 starts at 0.
  const std::size_t from = at > 40 ? at - 40 : 0;
  std::string shown;
  for (const char c : text.substr(from, 80)) {
    if (c == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(c) < 32) {
      shown += '?';
    } else {
      shown += c;
    }
  }
  return shown;
}

Run run_with(const Input& input, const dialog::FileRunPlan* plan) {
  enter_private_folder();
  remove_run_files();
  if (input.setup.data_file) write_file("d", input.data);
  if (input.setup.old_result) write_file("r", kOldResult);
  // Counted before the three memory files open and again after they close, so a difference comes
  // from the run itself.
  const std::size_t descriptors = open_descriptors();

  const std::string keyboard =
      std::string(input.setup.answers) + std::string(input.keyboard);
  const int in = memory_file("stdin", keyboard);
  const int out = memory_file("stdout", "");
  const int err = memory_file("stderr", "");
  Run run;
  {
    // The inner scope destroys io before its descriptors are read back and closed.
    textio::Io io(in, out, err);
    run.status = plan != nullptr ? dialog::run_dialog(io, *plan)
                                 : dialog::run_dialog(io);
  }
  run.console = contents_of_fd(out);
  run.errors = contents_of_fd(err);
  ::close(in);
  ::close(out);
  ::close(err);
  run.descriptors_closed = open_descriptors() == descriptors;
  run.result_exists = exists("r");
  if (run.result_exists) run.result = contents_of("r");
  return run;
}

}  // namespace

void fail_set_up(const char* what) {
  std::fprintf(stderr, "dialog fuzz set-up failed: %s: %s\n", what,
               std::strerror(errno));
  std::abort();
}

// Needs at least one byte. Its low three bits choose the setup, so '0' to '7' give 0 to 7 and '8'
// gives 0 again. After "0\n", the text "5\n%%\nabc" gives the keyboard "5\n" and the data "abc".
Input split(std::string_view bytes) {
  Input input{kSetups[static_cast<unsigned char>(bytes[0]) & 7u], {}, {}};
  bytes.remove_prefix(1);
  if (!bytes.empty() && bytes[0] == '\n') bytes.remove_prefix(1);
  std::size_t mark = std::string_view::npos;
  // A mark at the very start has no line feed before it, so the search below would miss it.
  if (starts_with(bytes, "%%\n")) {
    mark = 0;
  } else {
    const std::size_t found = bytes.find("\n%%\n");
    if (found != std::string_view::npos) mark = found + 1;
  }
  input.keyboard = bytes.substr(0, mark);
  // Skips the three bytes of the mark; later marks stay in the data. Without a mark, everything is
  // keyboard and the data stays empty.
  if (mark != std::string_view::npos) input.data = bytes.substr(mark + 3);
  return input;
}

Run run(const Input& input) { return run_with(input, nullptr); }

Run run(const Input& input, const dialog::FileRunPlan& plan) {
  return run_with(input, &plan);
}

void require_same(const char* target, std::string_view what,
                  std::string_view a_name, std::string_view a,
                  std::string_view b_name, std::string_view b) {
  if (a == b) return;
  // Bounds the comparison by the shorter text. When one is a prefix of the other, the position is
  // its length: "ab" and "abc" differ at 2.
  const std::size_t n = std::min(a.size(), b.size());
  const auto at = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n),
                    b.begin())
          .first -
      a.begin());
  std::fprintf(stderr,
               "%s: %.*s differs at byte %zu (%.*s %zu bytes, %.*s %zu "
               "bytes)\n  %.*s: [%s]\n  %.*s: [%s]\n",
               target, static_cast<int>(what.size()), what.data(), at,
               static_cast<int>(a_name.size()), a_name.data(), a.size(),
               static_cast<int>(b_name.size()), b_name.data(), b.size(),
               static_cast<int>(a_name.size()), a_name.data(),
               excerpt(a, at).c_str(), static_cast<int>(b_name.size()),
               b_name.data(), excerpt(b, at).c_str());
  std::abort();
}

}  // namespace dialog_run
