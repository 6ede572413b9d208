// Arbitrary bytes through `utmgeo3d convert`, in process. The header bytes
// choose the options and how the input arrives (convert_case.h); the rest
// is the input, which they may stretch past the read block with a long run
// of one byte or repeat whole. The output must have the shape of the
// format asked for (convert_shape.h); a run on two threads must end with
// the same status, output and standard error as the run on one. The first
// fault stops the target with the options and what is wrong.
//
// A run on two threads costs some ten times one on a single thread (each
// converting thread takes batch buffers of a longest line's room), so it is
// made for one input in eight, those whose hash (FNV-1a, of all the bytes)
// has its three high bits clear. A header bit would do it for most of the
// corpus, since the inputs kept for the threads' coverage pass it on.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/run.h"
#include "convert_case.h"
#include "convert_shape.h"
#include "dialog_run.h"
#include "support/scratch_name.h"

// The sanitizers' reports go where this says; weak, so that a build
// without a sanitizer links too.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace {

using convert_case::Case;
using convert_case::Source;

// The process's own standard streams while the filter has them, and the
// files that stand in for them.
struct Streams {
  int saved[3];
  int in;  // a regular file holding the input
  int empty;
  int out;
  int err;
};

bool two_threads_for(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325U;
  for (std::size_t i = 0; i < size; ++i) {
    hash = (hash ^ data[i]) * 0x100000001b3U;
  }
  return hash >> 61U == 0;
}

void require(bool holds, const char* what) {
  if (!holds) dialog_run::fail_set_up(what);
}

int memory_file(const char* name) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  require(fd >= 0, "memfd_create");
  return fd;
}

// Made once: the streams, and a private folder to work in, removed at exit.
Streams& streams() {
  static Streams s = [] {
    Streams made{};
    for (int fd = 0; fd < 3; ++fd) {
      made.saved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
      require(made.saved[fd] >= 0, "saving a standard stream");
    }
    if (__sanitizer_set_report_fd != nullptr) {
      __sanitizer_set_report_fd(reinterpret_cast<void*>(
          static_cast<std::intptr_t>(made.saved[STDERR_FILENO])));
    }
    made.in = memory_file("in");
    made.empty = memory_file("empty");
    made.out = memory_file("out");
    made.err = memory_file("err");
    static std::string folder = scratch_name("utmgeo3d-convert-bytes");
    require(::mkdtemp(folder.data()) != nullptr, "mkdtemp");
    require(::chdir(folder.c_str()) == 0, "chdir");
    std::atexit([] {
      if (::chdir(folder.c_str()) == 0) ::unlink("in");
      if (::chdir("/") == 0) ::rmdir(folder.c_str());
    });
    return made;
  }();
  return s;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    require(n > 0, "write");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The bytes written to `fd` since to_start(fd): they end at its offset, and
// what lies after them is left from an earlier run (truncating each time
// would give the pages back only to take them again).
std::string written_to(int fd) {
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  require(end >= 0, "lseek");
  std::string text(static_cast<std::size_t>(end), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + done, text.size() - done,
                              static_cast<off_t>(done));
    require(n > 0, "pread");
    done += static_cast<std::size_t>(n);
  }
  return text;
}

void to_start(int fd) { require(::lseek(fd, 0, SEEK_SET) == 0, "lseek"); }

// The descriptor standard input is for one run: the input, a pipe that
// holds all of it (closed at its far end), or an empty file.
int standard_input_for(Source source, std::string_view input) {
  Streams& s = streams();
  switch (source) {
    case Source::standard_input:
      require(::lseek(s.in, 0, SEEK_SET) == 0, "lseek");
      return s.in;
    case Source::named_file:
      return s.empty;
    case Source::pipe: {
      int ends[2];
      require(::pipe2(ends, O_CLOEXEC) == 0, "pipe2");
      require(::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20) >= 1 << 20,
              "a pipe of 1 MiB");
      write_all(ends[1], input);
      ::close(ends[1]);
      return ends[0];
    }
  }
  return -1;
}

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run run(const Case& c, std::string_view jobs, std::string_view input) {
  Streams& s = streams();
  std::vector<std::string_view> args(c.args.begin(), c.args.end());
  if (c.joined) {
    args.push_back(jobs == "1" ? "-j1" : "-j2");
  } else {
    args.push_back("-j");
    args.push_back(jobs);
  }
  const int in = standard_input_for(c.source, input);
  to_start(s.out);
  to_start(s.err);
  require(::dup2(in, STDIN_FILENO) == STDIN_FILENO &&
              ::dup2(s.out, STDOUT_FILENO) == STDOUT_FILENO &&
              ::dup2(s.err, STDERR_FILENO) == STDERR_FILENO,
          "redirecting the standard streams");
  Run r{convert::run_convert(args), {}, {}};
  for (int fd = 0; fd < 3; ++fd) {
    require(::dup2(s.saved[fd], fd) == fd, "restoring a standard stream");
  }
  if (c.source == Source::pipe) ::close(in);
  r.out = written_to(s.out);
  r.err = written_to(s.err);
  return r;
}

std::string shown_args(const Case& c) {
  std::string text;
  for (const std::string& a : c.args) text += " " + a;
  return text;
}

void lay_down(const Case& c, std::string_view input) {
  Streams& s = streams();
  if (c.source == Source::standard_input) {
    to_start(s.in);
    write_all(s.in, input);
    require(::ftruncate(s.in, static_cast<off_t>(input.size())) == 0,
            "ftruncate");
  }
  if (c.source != Source::named_file) return;
  const int fd = ::open("in", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require(fd >= 0, "open in");
  write_all(fd, input);
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < convert_case::kHeader) return 0;
  const std::size_t header = convert_case::header_size(data);
  if (size < header) return 0;
  const Case c = convert_case::case_of(data);
  const std::string_view input = convert_case::input_of(
      c, data,
      std::string_view(reinterpret_cast<const char*>(data) + header,
                       size - header));
  lay_down(c, input);
  const Run one = run(c, "1", input);
  const std::string target = "convert_bytes (" + shown_args(c) + " )";
  if (two_threads_for(data, size)) {
    const Run two = run(c, "2", input);
    dialog_run::require_same(target.c_str(), "the exit status", "-j 1",
                             std::to_string(one.status), "-j 2",
                             std::to_string(two.status));
    dialog_run::require_same(target.c_str(), "standard output", "-j 1", one.out,
                             "-j 2", two.out);
    dialog_run::require_same(target.c_str(), "standard error", "-j 1", one.err,
                             "-j 2", two.err);
  }
  const std::string why =
      convert_shape::flaw(c.expect, one.status, one.out, one.err);
  if (!why.empty()) {
    std::fprintf(stderr, "%s: %s\n", target.c_str(), why.c_str());
    std::abort();
  }
  return 0;
}
