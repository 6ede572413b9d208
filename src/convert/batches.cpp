#include "convert/batches.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "convert/line_core.h"
#include "convert/messages.h"
#include "pipeline/ordered_map.h"
#include "pipeline/program_plan.h"

namespace convert {
namespace {

// Input bytes in a batch: some thousand lines (in the ThreadSanitizer
// build, a line or two, so that the transcripts make many batches).
#ifdef UTMGEO3D_TINY_BATCHES
constexpr std::size_t kBatchBytes = 5;
#else
constexpr std::size_t kBatchBytes = std::size_t{64} * 1024;
#endif
// Batches live at once, whatever the thread count: their input and
// output stay within a few megabytes.
constexpr std::size_t kLiveBatches = 8;

// Room for a batch's output that grows without being filled: each line
// is given its worst case (some 260 KB) before it is converted, but only
// the bytes written are ever touched, so a short input costs a few pages,
// not megabytes cleared and given back.
class OutRoom {
 public:
  // Room for `more` bytes after the `used` ones already written.
  char* after(std::size_t used, std::size_t more) {
    if (size_ - used < more) {
      const std::size_t size = std::max(used + more, 2 * size_);
      auto bigger = std::make_unique_for_overwrite<char[]>(size);
      if (used > 0) std::memcpy(bigger.get(), bytes_.get(), used);
      bytes_ = std::move(bigger);
      size_ = size;
    }
    return bytes_.get() + used;
  }
  const char* data() const { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

// A batch's input: runs of whole lines, which the thread that converts
// them cuts, and lines the reader had to take one at a time (one that did
// not fit in the batch's bytes, or one too long to hold).
struct Batch {
  struct Part {
    enum class Kind { run, line, too_long };
    Kind kind;
    std::size_t offset;  // in `bytes`
    std::size_t size;
  };
  struct Done {
    std::size_t size;  // of its output, which follows the line before's
    LineError error;   // whose field points into `bytes`
  };
  std::string bytes;
  std::vector<Part> parts;
  // How reading ended after the last line: line when the batch was full.
  LineSource::Outcome ending = LineSource::Outcome::line;
  int failure_errno = 0;
  OutRoom out;
  std::vector<Done> done;  // a line each, in input order
};

void add_part(Batch& batch, Batch::Part::Kind kind, std::string_view bytes) {
  batch.parts.push_back({kind, batch.bytes.size(), bytes.size()});
  batch.bytes.append(bytes);
}

// Reads lines of `source` into `batch` until it holds kBatchBytes or the
// input ends. Most of a batch is read as runs of whole lines, so that the
// reading thread copies bytes and leaves finding each line to the threads
// that convert.
void read_batch(LineSource& source, Batch& batch) {
  batch.bytes.clear();
  batch.parts.clear();
  batch.ending = LineSource::Outcome::line;
  while (batch.bytes.size() < kBatchBytes) {
    const std::string_view run =
        source.next_lines(kBatchBytes - batch.bytes.size());
    if (!run.empty()) {
      add_part(batch, Batch::Part::Kind::run, run);
      continue;
    }
    std::string_view line;
    const LineSource::Outcome got = source.next(line);
    if (got == LineSource::Outcome::end ||
        got == LineSource::Outcome::failure) {
      batch.ending = got;
      batch.failure_errno = source.failure_errno();
      return;
    }
    if (got == LineSource::Outcome::too_long) {
      add_part(batch, Batch::Part::Kind::too_long, {});
    } else {
      add_part(batch, Batch::Part::Kind::line, line);
    }
  }
}

void convert_batch(const Options& o, Worker& worker, Batch& batch) {
  batch.done.clear();
  std::size_t used = 0;
  const auto convert_one = [&](bool too_long, std::string_view line) {
    char* const out = batch.out.after(used, kLineOutRoom);
    const LineResult result = convert_read_line(o, worker, too_long, line, out);
    batch.done.push_back({result.size, result.error});
    used += result.size;
  };
  const std::string_view bytes(batch.bytes);
  for (const Batch::Part& part : batch.parts) {
    const std::string_view text = bytes.substr(part.offset, part.size);
    if (part.kind != Batch::Part::Kind::run) {
      convert_one(part.kind == Batch::Part::Kind::too_long, text);
      continue;
    }
    RunLines lines(text, kLongestLine);
    std::string_view line;
    bool too_long = false;
    while (lines.next(line, too_long)) convert_one(too_long, line);
  }
}

// Writes out one converted batch, whose first line is line `first` of the
// input, as one thread would have, line by line.
AfterInput write_line_by_line(const Options& o, const Batch& batch,
                              std::uint64_t first, const std::string& shown,
                              Sink& sink, bool& bad_lines) {
  const char* out = batch.out.data();
  for (std::size_t i = 0; i < batch.done.size(); ++i) {
    const Batch::Done& done = batch.done[i];
    if (done.error) {
      const AfterInput said =
          say_if_bad(o, done.error, shown, first + i, bad_lines);
      if (said != AfterInput::more) return said;
    }
    std::memcpy(sink.room(), out, done.size);
    out += done.size;
    if (commit_line(sink, done.size) != AfterInput::more)
      return AfterInput::stop_failed;
  }
  if (batch.ending == LineSource::Outcome::failure) {
    return input_failed(shown, batch.failure_errno);
  }
  return AfterInput::more;
}

// Writes out one converted batch, whose first line is line `first` of the
// input, in one write, which ends where a line ends: the reasons of its bad
// lines are said first, and under --strict only the lines before the first
// of them go out.
AfterInput write_at_once(const Options& o, const Batch& batch,
                         std::uint64_t first, const std::string& shown,
                         Sink& sink, bool& bad_lines) {
  AfterInput said = AfterInput::more;
  std::size_t size = 0;
  for (std::size_t i = 0; i < batch.done.size(); ++i) {
    const Batch::Done& done = batch.done[i];
    said = say_if_bad(o, done.error, shown, first + i, bad_lines);
    if (said != AfterInput::more) break;
    size += done.size;
  }
  sink.write_lines(batch.out.data(), size);
  if (sink.failure_errno() != 0) return AfterInput::stop_failed;
  if (said != AfterInput::more) return said;
  if (batch.ending == LineSource::Outcome::failure) {
    return input_failed(shown, batch.failure_errno);
  }
  return AfterInput::more;
}

// One input as a job of the ordered map: the calling thread reads the
// batches and writes them out in order, any thread converts them.
class BatchJob {
 public:
  using Piece = Batch;
  struct Worker {
    std::unique_ptr<convert::Worker> tables;  // made by the thread that uses it
  };

  BatchJob(const Options& o, LineSource& source, const std::string& shown,
           Sink& sink, bool& bad_lines)
      : o_(o),
        source_(source),
        shown_(shown),
        sink_(sink),
        bad_lines_(bad_lines),
        at_once_(sink.takes_lines_at_once()),
        lines_written_(source.line_number()) {}

  pipeline::Read read(Batch& batch) {
    read_batch(source_, batch);
    if (batch.ending == LineSource::Outcome::line) return pipeline::Read::piece;
    // A failure is said after the lines before it, so its batch is written
    // even without lines.
    return batch.parts.empty() && batch.ending == LineSource::Outcome::end
               ? pipeline::Read::none
               : pipeline::Read::last;
  }
  void convert(Worker& worker, Batch& batch) const {
    if (worker.tables == nullptr) {
      worker.tables = std::make_unique<convert::Worker>(o_);
    }
    convert_batch(o_, *worker.tables, batch);
  }
  pipeline::Write write(Batch& batch) {
    const std::uint64_t first = lines_written_ + 1;
    lines_written_ += batch.done.size();
    next_ =
        at_once_
            ? write_at_once(o_, batch, first, shown_, sink_, bad_lines_)
            : write_line_by_line(o_, batch, first, shown_, sink_, bad_lines_);
    return next_ == AfterInput::more ? pipeline::Write::more
                                     : pipeline::Write::stop;
  }
  // A stopped filter reads nothing more of its input.
  void give_back(Batch&) {}

  AfterInput next() const { return next_; }

 private:
  const Options& o_;
  LineSource& source_;
  const std::string& shown_;
  Sink& sink_;
  bool& bad_lines_;
  const bool at_once_;
  // Lines of the input before the next batch to write: those read before
  // the batches (a header row), then the batches'.
  std::uint64_t lines_written_;
  AfterInput next_ = AfterInput::more;
};

}  // namespace

AfterInput input_failed(std::string_view shown, int error) {
  say_error(std::string(shown) + ": " + std::strerror(error));
  return AfterInput::stop_failed;
}

AfterInput convert_in_batches(const Options& o, unsigned threads,
                              LineSource& source, const std::string& shown,
                              Sink& sink, bool& bad_lines) {
  BatchJob job(o, source, shown, sink, bad_lines);
  (void)pipeline::run(job, pipeline::program_plan(threads, kLiveBatches));
  return job.next();
}

}  // namespace convert
