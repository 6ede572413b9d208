// Arbitrary bytes through `utmgeo3d convert`, in process. The first bytes
// choose the options and how the input arrives; the rest is the input,
// which they may stretch past the read block with a long run of one byte or
// repeat whole. The output must have the shape of the format asked for
// (convert_shape.h); a run on two threads must end with the same status,
// output and standard error as the run on one. The first fault stops the
// target with the options and what is wrong.
//
// A run on two threads costs some ten times one on a single thread (each
// converting thread takes batch buffers of a longest line's room), so it is
// made for one input in eight, those whose hash (FNV-1a, of all the bytes)
// has its three high bits clear. A header bit would do it for most of the
// corpus, since the inputs kept for the threads' coverage pass it on.
//
// Input: 8 header bytes, then the input lines.
//   0  bits 0-2 the input form (mod 5), bits 3-4 the format (mod 3),
//      bit 5 --names, bit 6 --strict, bit 7 the input as a named file
//   1  bits 0-5 the --to forms (none: no --to), bit 6 the input through a
//      pipe (not a named file), bit 7 values joined (--to=utm, -p3)
//   2  bits 0-3 -p 0..12 (13..15: none), bit 4 "-" named for standard input
//   3  --zone: 0 none, 1 auto, else zone (b >> 1) % 60 + 1, bit 0 south
//   4  bits 0-3 the length of a run of byte 5 (kStretch), bits 4-7 where it
//      goes, in fifteenths of the input; a line end makes a run of blanks
//   6  bits 0-2 how many times the whole input is repeated (kRepeats)
//   7  bit 0 short option names (-f, -t, -z), bit 1 words in capitals,
//      bit 2 the zone's hemisphere as a band letter, bits 3-7 which one
// Bits not named here are not read. Records take no --to and no -p: the
// bytes that choose them are ignored.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/run.h"
#include "convert_shape.h"
#include "dialog_run.h"
#include "support/scratch_name.h"

// The sanitizers' reports go where this says; weak, so that a build
// without a sanitizer links too.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace {

constexpr std::size_t kHeader = 8;
// Lengths of the run of one byte: around the longest line (65536), the
// read block (4 x 65537) and ten times the longest line.
constexpr std::size_t kStretch[16] = {
    0,     0,     0,      0,      1,      255,    60000,  65535,
    65536, 65537, 100000, 131073, 262143, 262148, 300000, 655360};
constexpr std::size_t kRepeats[8] = {1, 1, 1, 1, 2, 3, 5, 9};
// No input grows past this, which a pipe of 1 MiB holds whole.
constexpr std::size_t kMostBytes = 700000;
// Nor past this many line ends: on the threads each line may be a batch of
// its own, and a few hundred already cross every edge the batches have.
constexpr std::size_t kMostLines = 512;

enum class Source { standard_input, pipe, named_file };

constexpr std::string_view kForms[6] = {"utm", "grads", "degrees",
                                        "dms", "xyz",   "scale"};
constexpr std::string_view kFormats[3] = {"text", "csv", "records"};
// Latitude bands of each hemisphere.
constexpr std::string_view kBands[2] = {"NPQRSTUVWX", "CDEFGHJKLM"};

// The options of one case and what they make the output look like.
struct Case {
  std::vector<std::string> args;  // without -j
  bool joined = false;
  bool short_names = false;
  bool capitals = false;
  bool two_threads = false;
  Source source = Source::standard_input;
  convert_shape::Expect expect;
};

// An option with a value, by its long name or `short_name`.
void add_option(Case& c, std::string_view name, char short_name,
                std::string_view value) {
  std::string option = c.short_names && short_name != 0
                           ? std::string{'-', short_name}
                           : "--" + std::string(name);
  std::string word(value);
  if (c.capitals) {
    for (char& ch : word) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  if (c.joined) {
    c.args.push_back(option + (option.size() == 2 ? "" : "=") + word);
  } else {
    c.args.push_back(option);
    c.args.push_back(word);
  }
}

// The value columns of the forms in `to` (bit i: kForms[i]), in the order
// of the text output, with their decimals at precision `p`.
std::vector<convert_shape::Column> columns_of(unsigned to, int p) {
  using convert_shape::Kind;
  struct FormColumns {
    unsigned bit;
    std::vector<convert_shape::Column> columns;
  };
  const FormColumns table[] = {
      {0,
       {{Kind::zone, 0, "zone"},
        {Kind::real, p, "easting"},
        {Kind::real, p, "northing"}}},
      {1, {{Kind::real, p + 5, "lon_gr"}, {Kind::real, p + 5, "lat_gr"}}},
      {2, {{Kind::real, p + 5, "lon_deg"}, {Kind::real, p + 5, "lat_deg"}}},
      {3, {{Kind::dms, p + 1, "lon_dms"}, {Kind::dms, p + 1, "lat_dms"}}},
      {4, {{Kind::real, p, "x"}, {Kind::real, p, "y"}, {Kind::real, p, "z"}}},
  };
  std::vector<convert_shape::Column> columns;
  for (const FormColumns& f : table) {
    if ((to >> f.bit & 1U) != 0) {
      columns.insert(columns.end(), f.columns.begin(), f.columns.end());
    }
  }
  // The height goes with every form but xyz; the scale factor asked for.
  if ((to & ~(1U << 4)) != 0) columns.push_back({Kind::real, p, "h"});
  if ((to >> 5 & 1U) != 0) columns.push_back({Kind::real, 9, "k"});
  return columns;
}

// Tags of the records an input form never writes.
std::vector<std::string_view> absent_tags(unsigned from) {
  if (from == 0) return {";UTM;"};
  if (from == 4) return {";TRD;"};
  return {";DEC;", ";DMS;"};
}

// --to and -p, and the value columns they give.
void add_columns(const std::uint8_t* h, unsigned from, Case& c) {
  // Every form but the input's when none is named.
  unsigned to = h[1] & 0x3fU;
  if (to != 0) {
    std::string list;
    for (unsigned i = 0; i < 6; ++i) {
      if ((to >> i & 1U) == 0) continue;
      if (!list.empty()) list += ',';
      list += kForms[i];
    }
    add_option(c, "to", 't', list);
  } else {
    to = 0x1fU & ~(1U << from);
  }
  int p = 4;
  if ((h[2] & 15U) <= 12) {
    p = h[2] & 15;
    add_option(c, "precision", 'p', std::to_string(p));
  }
  c.expect.columns = columns_of(to, p);
}

void add_zone(const std::uint8_t* h, Case& c) {
  // Records need a zone of their own.
  const bool records = c.expect.format == convert_shape::Format::records;
  if (h[3] == 1 && !records) {
    add_option(c, "zone", 'z', "auto");
  } else if (h[3] > 1 || records) {
    const unsigned south = h[3] & 1U;
    const std::string_view bands = kBands[south];
    const char hemisphere =
        (h[7] & 4U) != 0 ? bands[(h[7] >> 3U) % bands.size()] : "ns"[south];
    add_option(c, "zone", 'z',
               std::to_string((h[3] >> 1) % 60 + 1) + hemisphere);
  }
}

Case case_of(const std::uint8_t* h) {
  Case c;
  c.joined = (h[1] & 0x80) != 0;
  c.short_names = (h[7] & 1U) != 0;
  c.capitals = (h[7] & 2U) != 0;
  const unsigned from = (h[0] & 7U) % 5;
  const unsigned format = (h[0] >> 3 & 3U) % 3;
  c.expect.format = static_cast<convert_shape::Format>(format);
  add_option(c, "from", 'f', kForms[from]);
  add_option(c, "format", 0, kFormats[format]);
  c.expect.names = (h[0] & 0x20) != 0;
  if (c.expect.names) c.args.emplace_back("--names");
  c.expect.strict = (h[0] & 0x40) != 0;
  if (c.expect.strict) c.args.emplace_back("--strict");
  if (c.expect.format != convert_shape::Format::records)
    add_columns(h, from, c);
  c.expect.absent_tags = absent_tags(from);
  add_zone(h, c);
  c.source = (h[0] & 0x80) != 0   ? Source::named_file
             : (h[1] & 0x40) != 0 ? Source::pipe
                                  : Source::standard_input;
  c.expect.shown = c.source == Source::named_file ? "in" : "-";
  if (c.source == Source::named_file) {
    c.args.emplace_back("in");
  } else if ((h[2] & 0x10) != 0) {
    c.args.emplace_back("-");
  }
  return c;
}

bool two_threads_for(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325U;
  for (std::size_t i = 0; i < size; ++i) {
    hash = (hash ^ data[i]) * 0x100000001b3U;
  }
  return hash >> 61U == 0;
}

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Where the text after the `count`-th line end begins, or its size.
std::size_t after_line_ends(std::string_view text, std::size_t count) {
  std::size_t lf = text.find('\n');
  std::size_t cr = text.find('\r');
  for (std::size_t seen = 0; lf != cr; ++seen) {
    const std::size_t at = std::min(lf, cr);
    if (seen + 1 == count) return at + 1;
    if (at == lf) {
      lf = text.find('\n', at + 1);
    } else {
      cr = text.find('\r', at + 1);
    }
  }
  return text.size();
}

// The input lines: the bytes after the header with the run of one byte put
// in, repeated, at most kMostBytes and kMostLines. Built in one buffer kept
// from input to input: a fresh one of up to 700 000 bytes would cost more
// than most runs.
std::string_view input_of(const std::uint8_t* h, std::string_view body) {
  static std::string input;
  input.clear();
  const std::size_t run = kStretch[h[4] & 15U];
  const std::size_t at = run > 0 ? body.size() * (h[4] >> 4U) / 15 : 0;
  const auto byte = static_cast<char>(h[5]);
  const std::string_view before = body.substr(0, at);
  const std::string_view after = body.substr(at);
  const std::size_t repeats = kRepeats[h[6] & 7U];
  for (std::size_t i = 0; i < repeats && input.size() < kMostBytes; ++i) {
    input += before;
    input.append(run, is_line_end(byte) ? ' ' : byte);
    input += after;
  }
  input.resize(std::min(input.size(), kMostBytes));
  input.resize(after_line_ends(input, kMostLines));
  return input;
}

// The process's own standard streams while the filter has them, and the
// files that stand in for them.
struct Streams {
  int saved[3];
  int in;  // a regular file holding the input
  int empty;
  int out;
  int err;
};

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
  if (size < kHeader) return 0;
  Case c = case_of(data);
  c.two_threads = two_threads_for(data, size);
  const std::string_view input = input_of(
      data, std::string_view(reinterpret_cast<const char*>(data) + kHeader,
                             size - kHeader));
  lay_down(c, input);
  const Run one = run(c, "1", input);
  const std::string target = "convert_bytes (" + shown_args(c) + " )";
  if (c.two_threads) {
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
