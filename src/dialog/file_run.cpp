#include "dialog/file_run.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dialog/conversions.h"
#include "textio/io.h"

namespace dialog {
namespace {

// Chunks converted ahead of the one being handed over, per thread: enough
// that no worker waits while the dialog's thread writes.
constexpr std::size_t kChunksPerThread = 2;

// What a worker made of one chunk.
struct ChunkWork {
  textio::FileChunks::Chunk chunk;
  // Every record of the chunk was read with a value for each item and
  // converted; the log then holds its lines.
  bool converted = false;
  std::uint64_t stations = 0;
  std::uint64_t line_feeds = 0;
  State after;  // the state after the chunk's last record
  // What the chunk's records took on trust, by the chunk's own lines.
  RunSummary summary;
  textio::RecordLog log;
};

// What a thread keeps from one chunk to the next.
struct Bench {
  std::string bytes;  // the chunk's bytes
  std::unique_ptr<textio::Io> io;
};

// Converts the records of chunk `index` into `work`, starting from
// `entry`.
void convert_chunk(const textio::FileChunks& chunks, std::size_t index,
                   const State& entry, Bench& bench, ChunkWork& work) {
  work.converted = false;
  work.stations = 0;
  work.log.clear();
  work.chunk = chunks.read(index, bench.bytes);
  if (!work.chunk.read) return;
  // An Io that a chunk stopped is not taken again.
  if (bench.io == nullptr || bench.io->stopped()) {
    bench.io = std::make_unique<textio::Io>(work.log);
  } else {
    bench.io->log_to(work.log);
  }
  textio::Io& io = *bench.io;
  io.attach_data_text(bench.bytes);
  Dialog d{io, entry};
  while (io.data_offset() < bench.bytes.size()) {
    // A read that went on past the chunk's bytes met their end where the
    // file goes on.
    if (dispatch(d) != Step::after_conversion || io.stopped() ||
        io.data_end_mark()) {
      return;
    }
    // An item that the chunk's first record kept (a null value, a slash)
    // holds the value of a record before the chunk, which only the serial
    // path knows. From then on every item has been read in the chunk.
    if (work.stations == 0 && io.last_failure().notes.kept != 0) return;
    d.progress.station_converted();
    ++work.stations;
  }
  if (!io.flush_log()) return;
  work.line_feeds = static_cast<std::uint64_t>(
      std::count(bench.bytes.begin(), bench.bytes.end(), '\n'));
  work.after = d.s;
  work.summary = d.summary;
  work.converted = true;
}

// The chunks of a file run and the threads that convert them. Chunks are
// taken in order, by the helpers and by the dialog's thread alike, at most
// a window ahead of the one being handed over.
class Workshop {
 public:
  Workshop(const textio::FileChunks& chunks, const State& entry,
           unsigned threads)
      : chunks_(chunks),
        entry_(entry),
        slots_(std::max<std::size_t>(threads, 1) * kChunksPerThread) {
    helpers_ = textio::start_helpers(threads > 0 ? threads - 1 : 0,
                                     [this] { help(); });
  }
  Workshop(const Workshop&) = delete;
  Workshop& operator=(const Workshop&) = delete;
  ~Workshop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }

  // Chunk `index`, the next to hand over, once converted; the calling
  // thread converts chunks itself while it waits.
  const ChunkWork& work(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Slot& slot = slot_of(index);
      if (slot.index == index && slot.done) return slot.work;
      if (!take_and_convert(lock, own_bench_)) changed_.wait(lock);
    }
  }
  // Chunk `index` has been handed over: its slot may take another.
  void release(std::size_t index) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      released_ = index + 1;
    }
    changed_.notify_all();
  }

 private:
  struct Slot {
    std::size_t index = SIZE_MAX;
    bool done = false;
    ChunkWork work;
  };

  Slot& slot_of(std::size_t index) { return slots_[index % slots_.size()]; }

  // Takes the next chunk, when there is one within the window, and
  // converts it with the lock let go. False when there was none.
  bool take_and_convert(std::unique_lock<std::mutex>& lock, Bench& bench) {
    if (stop_ || next_ >= chunks_.count() ||
        next_ >= released_ + slots_.size()) {
      return false;
    }
    const std::size_t index = next_++;
    Slot& slot = slot_of(index);
    slot.index = index;
    slot.done = false;
    lock.unlock();
    convert_chunk(chunks_, index, entry_, bench, slot.work);
    lock.lock();
    slot.done = true;
    changed_.notify_all();
    return true;
  }

  void help() {
    Bench bench;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && next_ < chunks_.count()) {
      if (!take_and_convert(lock, bench)) changed_.wait(lock);
    }
  }

  const textio::FileChunks& chunks_;
  const State& entry_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::size_t next_ = 0;      // the next chunk to take
  std::size_t released_ = 0;  // chunks handed over
  bool stop_ = false;
  Bench own_bench_;  // the dialog thread's
  std::vector<std::thread> helpers_;
};

// Where the serial path stands in the data file: the bytes taken, and the
// line the next byte belongs to.
struct Place {
  std::uint64_t offset;
  std::uint64_t line;
};

// Where the chunks share out the data file from.
std::uint64_t chunks_from(const Dialog& d) {
  return d.plan.after_block ? d.io.data_delivered() : d.io.data_offset();
}

}  // namespace

bool worth_chunks(const Dialog& d) {
  const std::uint64_t size = d.io.data_size();
  if (d.plan.threads < 2 || size == 0) return false;
  const std::uint64_t from = chunks_from(d);
  return size > from && size - from >= d.plan.least_bytes;
}

Step convert_in_chunks(Dialog& d) {
  textio::Io& io = d.io;
  Place place{io.data_offset(), io.data_line()};
  // The line of `place` is worked out only when a chunk is handed over
  // after the serial path has read: counting it after every record would
  // cost more than the record.
  bool line_known = true;
  // The serial path reads on to the first chunk's edge.
  const textio::FileChunks chunks =
      io.data_chunks(chunks_from(d), d.plan.chunk_bytes);
  const State entry = d.s;
  Workshop shop(chunks, entry, d.plan.threads);
  std::size_t k = 0;
  while (k < chunks.count()) {
    const ChunkWork& work = shop.work(k);
    const textio::FileChunks::Chunk& chunk = work.chunk;
    if (!chunk.start_found || chunk.start < place.offset) {
      // No line of it is left to read: the serial path has passed its
      // edge.
      shop.release(k++);
      continue;
    }
    if (work.converted && chunk.start == place.offset) {
      if (!line_known) place.line = io.data_line();
      io.write_logged(work.log);
      for (std::uint64_t i = 0; i < work.stations; ++i) {
        d.progress.station_converted();
      }
      if (work.stations > 0) d.s = work.after;
      d.summary.add(work.summary, place.line - 1);
      place = {chunk.end, place.line + work.line_feeds};
      line_known = true;
      shop.release(k++);
      if (!io.stopped()) io.reposition_data(place.offset, place.line);
      if (io.stopped()) return Step::finished;
      continue;
    }
    // The serial path reads on, a record at a time, until it meets the edge
    // of a chunk converted on its own.
    const Step next = dispatch(d);
    if (next != Step::after_conversion) return next;
    d.progress.station_converted();
    place.offset = io.data_offset();
    line_known = false;
  }
  return Step::dispatch;
}

}  // namespace dialog
