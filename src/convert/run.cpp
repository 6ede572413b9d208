#include "convert/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "convert/batches.h"
#include "convert/csv_input.h"
#include "convert/line_core.h"
#include "convert/line_source.h"
#include "convert/messages.h"
#include "convert/output_file.h"
#include "convert/sink.h"
#include "textio/units/system_calls.h"

namespace convert {
namespace {

// Inputs shorter than this are converted on one thread: they would be
// over before the threads paid for themselves. The ThreadSanitizer build
// (UTMGEO3D_TINY_BATCHES) takes every input file to the threads.
#ifdef UTMGEO3D_TINY_BATCHES
constexpr off_t kLeastBytesForThreads = 0;
#else
constexpr off_t kLeastBytesForThreads = off_t{256} * 1024;
#endif

// An input opened by name, or standard input for "-".
class Input {
 public:
  explicit Input(const std::string& name) : shown_(name) {
    if (name == "-") {
      fd_ = STDIN_FILENO;
      return;
    }
    fd_ = textio::sys::above_standard_streams(
        textio::sys::open_file(name.c_str(), O_RDONLY | O_CLOEXEC, 0));
    if (fd_ < 0) errno_ = errno;
  }
  ~Input() {
    if (fd_ > STDIN_FILENO) textio::sys::close_file(fd_);
  }
  // Closes an input opened by name; false, with the reason said, when the
  // system reports a failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd <= STDIN_FILENO || textio::sys::close_file(fd) == 0) return true;
    say_error(shown_ + ": " + std::strerror(errno));
    return false;
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  int fd() const { return fd_; }
  int open_errno() const { return errno_; }
  const std::string& shown() const { return shown_; }

 private:
  std::string shown_;
  int fd_ = -1;
  int errno_ = 0;
};

// Whether `input` is a regular file long enough for threads.
bool worth_threads(const Input& input) {
  struct stat st {};
  return textio::sys::fstat(input.fd(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size - textio::sys::lseek(input.fd(), 0, SEEK_CUR) >=
             kLeastBytesForThreads;
}

// The columns of CSV input: each input's header row chooses its own, and
// the first input's make the header of CSV output, which every later
// input must then match.
struct CsvColumns {
  CsvLayout layout;
  Options options;          // the run's, with this input's columns
  std::string first_shape;  // empty until the first header is read
};

// Who reads the output's columns: whether there is a name, and the others.
std::string shape_of(const CsvLayout& layout) {
  std::string shape = layout.has_name() ? "name" : "";
  for (const std::size_t column : layout.others) {
    shape += '\0';
    shape += layout.header[column];
  }
  return shape + '\n';
}

// Reads the header row of a CSV input; `more` when its rows may follow.
AfterInput read_csv_header(const Options& o, LineSource& source,
                           const std::string& shown, CsvColumns& columns,
                           Sink& sink) {
  std::string_view line;
  std::optional<std::string> complaint;
  switch (source.next(line)) {
    case LineSource::Outcome::end:
      return AfterInput::more;
    case LineSource::Outcome::failure:
      return input_failed(shown, source.failure_errno());
    case LineSource::Outcome::too_long:
      complaint = "header row longer than 65536 bytes";
      break;
    case LineSource::Outcome::line:
      complaint = read_header(line, o, columns.layout);
      break;
  }
  if (complaint) {
    say_error(shown + ":1: " + *complaint);
    return AfterInput::stop_failed;
  }
  columns.options = o;
  columns.options.csv = &columns.layout;
  columns.options.names = columns.layout.has_name();
  const std::string shape = shape_of(columns.layout);
  if (columns.first_shape.empty()) {
    columns.first_shape = shape;
    sink.commit(header(columns.options, sink.room()));
  } else if (o.format == Format::csv && shape != columns.first_shape) {
    say_error(shown +
              ":1: the columns kept differ from the first input's, "
              "which name the output's");
    return AfterInput::stop_failed;
  }
  return AfterInput::more;
}

// Converts every line of one input into `sink`, on `threads` threads when
// the input is worth them.
AfterInput convert_input(const Options& run, unsigned threads, Input& input,
                         Worker& worker, Sink& sink, bool& bad_lines,
                         CsvColumns& columns) {
  LineSource source(input.fd(), kLongestLine);
  const Options* with = &run;
  if (run.input == Syntax::csv) {
    const AfterInput next =
        read_csv_header(run, source, input.shown(), columns, sink);
    if (next != AfterInput::more || columns.first_shape.empty()) return next;
    with = &columns.options;
  }
  const Options& o = *with;
  if (threads > 1 && !o.line_buffered && worth_threads(input)) {
    return convert_in_batches(o, threads, source, input.shown(), sink,
                              bad_lines);
  }
  std::string_view line;
  for (;;) {
    const LineSource::Outcome got = source.next(line);
    if (got == LineSource::Outcome::end) return AfterInput::more;
    if (got == LineSource::Outcome::failure) {
      return input_failed(input.shown(), source.failure_errno());
    }
    const LineResult result = convert_read_line(
        o, worker, got == LineSource::Outcome::too_long, line, sink.room());
    // Everything before a bad line is written, nothing of it under
    // --strict.
    const AfterInput said = say_if_bad(o, result.error, input.shown(),
                                       source.line_number(), bad_lines);
    if (said != AfterInput::more) return said;
    if (commit_line(sink, result.size) != AfterInput::more)
      return AfterInput::stop_failed;
  }
}

// Converts every input in turn; returns the exit status of the lines.
int convert_all(const Options& o, unsigned threads, Sink& sink) {
  auto worker = std::make_unique<Worker>(o);
  // CSV input: the header comes from the first input's columns.
  auto columns = std::make_unique<CsvColumns>();
  if (o.input == Syntax::text) sink.commit(header(o, sink.room()));
  bool bad_lines = false;
  const std::vector<std::string> standard_input{"-"};
  const std::vector<std::string>& names =
      o.files.empty() ? standard_input : o.files;
  for (const std::string& name : names) {
    Input input(name);
    if (input.fd() < 0) {
      say_error(name + ": " + std::strerror(input.open_errno()));
      return 2;
    }
    const AfterInput next =
        convert_input(o, threads, input, *worker, sink, bad_lines, *columns);
    if (!input.close()) return 2;
    switch (next) {
      case AfterInput::more:
        continue;
      case AfterInput::stop_bad_line:
        return 1;
      case AfterInput::stop_failed:
        return 2;
    }
  }
  // No header row read at all: the columns of the values alone.
  if (o.input == Syntax::csv && columns->first_shape.empty()) {
    sink.commit(header(o, sink.room()));
  }
  return bad_lines ? 1 : 0;
}

}  // namespace

void say_line_error(std::string_view shown, std::uint64_t number,
                    const LineError& error) {
  char reason[kReasonRoom];
  const std::size_t size = reason_text(error, reason);
  std::string text(shown);
  text += ':';
  text += std::to_string(number);
  text += ": ";
  text.append(reason, size);
  say_error(text);
}

int run_convert(const std::vector<std::string_view>& args,
                unsigned default_jobs) {
  const Parsed parsed = parse_options(args);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& o = std::get<Options>(parsed);

  OutputFile file;
  int out_fd = STDOUT_FILENO;
  if (!o.output.empty()) {
    if (!file.open(o.output)) return 2;
    out_fd = file.fd();
  }
  const std::string shown_output =
      o.output.empty() ? "standard output" : o.output;
  // A co-process talking line by line waits for each answer.
  Sink sink(out_fd, o.line_buffered || ::isatty(STDIN_FILENO) == 1,
            kLineOutRoom);
  int status = convert_all(o, o.jobs != 0 ? o.jobs : default_jobs, sink);
  sink.flush();
  if (sink.failure_errno() != 0) {
    say_error(shown_output + ": " + std::strerror(sink.failure_errno()));
    status = 2;
  }
  // Every message is out by now: a reason standard error refused makes
  // the run a failure before the file can take the place of the old one.
  if (error_refused()) status = 2;
  if (o.output.empty()) return status;
  const bool wanted = status == 0 || (status == 1 && !o.strict);
  if (!(wanted ? file.keep() : file.discard())) status = 2;
  return error_refused() ? 2 : status;
}

}  // namespace convert
