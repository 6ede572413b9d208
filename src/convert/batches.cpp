#include "convert/batches.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "convert/line_core.h"
#include "convert/messages.h"
#include "textio/units/thread_count.h"

namespace convert {
namespace {

// Input bytes in a batch: some thousand lines (in the ThreadSanitizer
// build, a line or two, so that the transcripts make many batches).
#ifdef UTMGEO3D_TINY_BATCHES
constexpr std::size_t kBatchBytes = 5;
#else
constexpr std::size_t kBatchBytes = std::size_t{64} * 1024;
#endif
// Batches read ahead of the one being written, per thread.
constexpr std::size_t kBatchesPerThread = 2;

struct Batch {
  struct Line {
    std::size_t offset;  // in `bytes`
    std::size_t size;
    std::uint64_t number;
    bool too_long;
  };
  struct Done {
    std::size_t size;  // of its output, which follows the line before's
    LineError error;   // whose field points into `bytes`
  };
  std::string bytes;
  std::vector<Line> lines;
  // How reading ended after the last line: line when the batch was full.
  LineSource::Got ending = LineSource::Got::line;
  int failure_errno = 0;
  std::string out;
  std::vector<Done> done;
};

// Reads lines of `source` into `batch` until it holds kBatchBytes or the
// input ends.
void read_batch(LineSource& source, Batch& batch) {
  batch.bytes.clear();
  batch.lines.clear();
  batch.ending = LineSource::Got::line;
  while (batch.bytes.size() < kBatchBytes) {
    std::string_view line;
    const LineSource::Got got = source.next(line);
    if (got == LineSource::Got::end || got == LineSource::Got::failure) {
      batch.ending = got;
      batch.failure_errno = source.failure_errno();
      return;
    }
    batch.lines.push_back({batch.bytes.size(), line.size(),
                           source.line_number(),
                           got == LineSource::Got::too_long});
    batch.bytes.append(line);
  }
}

void convert_batch(const Options& o, Worker& worker, Batch& batch) {
  batch.done.clear();
  std::size_t used = 0;
  for (const Batch::Line& line : batch.lines) {
    if (batch.out.size() < used + kLineOutRoom) {
      batch.out.resize(std::max(used + kLineOutRoom, 2 * batch.out.size()));
    }
    char* const out = batch.out.data() + used;
    const LineResult result =
        line.too_long
            ? too_long_line(o, out)
            : convert_line(
                  o, worker,
                  std::string_view(batch.bytes).substr(line.offset, line.size),
                  out);
    batch.done.push_back({result.size, result.error});
    used += result.size;
  }
}

// The batches of one input and the threads that convert them: the calling
// thread reads them and writes them out in order, and converts them too
// while the one to write is not ready.
class Pool {
 public:
  Pool(const Options& o, unsigned threads)
      : o_(o), slots_(threads * kBatchesPerThread) {
    helpers_ = textio::start_helpers(threads > 0 ? threads - 1 : 0,
                                     [this] { help(); });
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }

  std::size_t window() const { return slots_.size(); }
  // Batch `index`, to be read into by the calling thread (which has
  // written every batch a window before it).
  Batch& batch(std::size_t index) {
    return slots_[index % slots_.size()].batch;
  }
  // Batch `index` has been read: it may be converted.
  void submit(std::size_t index) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      submitted_ = index + 1;
    }
    changed_.notify_all();
  }
  // Batch `index`, once converted.
  Batch& converted(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Slot& slot = slots_[index % slots_.size()];
      if (slot.index == index && slot.done) return slot.batch;
      if (!take_and_convert(lock, own_worker_)) changed_.wait(lock);
    }
  }

 private:
  struct Slot {
    std::size_t index = SIZE_MAX;
    bool done = false;
    Batch batch;
  };

  bool take_and_convert(std::unique_lock<std::mutex>& lock,
                        std::unique_ptr<Worker>& worker) {
    if (stop_ || next_ >= submitted_) return false;
    const std::size_t index = next_++;
    Slot& slot = slots_[index % slots_.size()];
    slot.index = index;
    slot.done = false;
    lock.unlock();
    if (worker == nullptr) worker = std::make_unique<Worker>();
    convert_batch(o_, *worker, slot.batch);
    lock.lock();
    slot.done = true;
    changed_.notify_all();
    return true;
  }

  void help() {
    std::unique_ptr<Worker> worker;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!take_and_convert(lock, worker)) changed_.wait(lock);
    }
  }

  const Options& o_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::size_t submitted_ = 0;  // batches read
  std::size_t next_ = 0;       // the next batch to convert
  bool stop_ = false;
  std::unique_ptr<Worker> own_worker_;
  std::vector<std::thread> helpers_;
};

// Writes out one converted batch as one thread would have, line by line.
Next write_batch(const Options& o, const Batch& batch, const std::string& shown,
                 Sink& sink, bool& bad_lines) {
  const char* out = batch.out.data();
  for (std::size_t i = 0; i < batch.done.size(); ++i) {
    const Batch::Done& done = batch.done[i];
    if (done.error) {
      bad_lines = true;
      say_line_error(shown, batch.lines[i].number, done.error);
      if (o.strict) return Next::stop_bad_line;
    }
    std::memcpy(sink.room(), out, done.size);
    out += done.size;
    sink.commit(done.size);
    if (sink.failure_errno() != 0) return Next::stop_failed;
  }
  if (batch.ending == LineSource::Got::failure) {
    say_error(shown + ": " + std::strerror(batch.failure_errno));
    return Next::stop_failed;
  }
  return Next::more;
}

}  // namespace

Next convert_in_batches(const Options& o, unsigned threads, LineSource& source,
                        const std::string& shown, Sink& sink, bool& bad_lines) {
  Pool pool(o, threads);
  std::size_t read = 0;
  bool input_done = false;
  for (std::size_t written = 0;; ++written) {
    while (!input_done && read < written + pool.window()) {
      Batch& batch = pool.batch(read);
      read_batch(source, batch);
      input_done = batch.ending != LineSource::Got::line;
      pool.submit(read++);
    }
    if (written == read) return Next::more;
    const Next next =
        write_batch(o, pool.converted(written), shown, sink, bad_lines);
    if (next != Next::more) return next;
  }
}

}  // namespace convert
