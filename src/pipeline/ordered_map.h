// One ordered parallel map, for every front end that converts an input
// piece by piece: the calling thread reads the input in sequence into
// pieces, any thread converts them, and the calling thread writes their
// output in the order they were read. A fixed number of pieces is live at
// once, whatever the number of threads, which bounds the memory of a run.
//
// The calling thread converts too while the piece it is to write is not
// ready, so a run whose helpers could not start (all, or some) is the
// same code on fewer threads: the same pieces, the same writes.
//
// The map knows nothing of the process it runs in: how a helper starts and
// what memory that runs out on a helper does come with the plan, so that
// the program and the library can share it.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "pipeline/helpers.h"

namespace pipeline {

// How reading a piece ended.
enum class Read {
  piece,  // a piece was read; more input may follow
  last,   // a piece was read, and the input ends after it
  none,   // the input has ended: no piece
};

// How writing a piece ended.
enum class Write {
  more,  // on to the next piece
  stop,  // the run ends here; this piece and those read after it are
         // given back
};

// Wakes a waiting map from any thread.
struct Waker {
  void (*wake)(void* arg);
  void* arg;
};

// What a process does when memory runs out on a helper. The program must
// not end the run there, in the middle of the writing thread's record: the
// helper marks the run and wakes the map, and the calling thread ends the
// run itself at its next wait, between whole records.
struct MemoryWatch {
  // The map's waker while it runs, then null.
  void (*set_waker)(const Waker* waker);
  // Returns unless memory ran out on a helper; then never returns.
  void (*end_if_exhausted)();
};

struct Plan {
  unsigned threads = 1;    // the calling thread among them
  std::size_t pieces = 8;  // live at once: the memory budget
  StartThread start_thread = &start_plain;
  // Null: memory is left to the caller (a library reports, it does not end
  // the process).
  const MemoryWatch* memory = nullptr;
};

// A Job has:
//   Piece, Worker   default-constructible; a piece is reused from one
//                   read to the next, a worker stays with one thread
//   Read read(Piece&)                    calling thread, in input order
//   void convert(Worker&, Piece&) const  any thread, one piece at a time
//   Write write(Piece&)                  calling thread, in input order
//   void give_back(Piece&)               calling thread: after a stop, the
//                                        stopped piece and those read after
//                                        it, in input order
template <typename Job>
class OrderedMap {
 public:
  using Piece = typename Job::Piece;
  using Worker = typename Job::Worker;

  OrderedMap(Job& job, const Plan& plan)
      : job_(job),
        memory_(plan.memory),
        in_flight_(std::max<std::size_t>(plan.pieces, 1)) {
    if (memory_ != nullptr) memory_->set_waker(&waker_);
    // A helper beyond one per live piece would find nothing to convert.
    const std::size_t threads =
        std::min<std::size_t>(std::max(plan.threads, 1u), in_flight_.size());
    const unsigned started =
        helpers_.start(static_cast<unsigned>(threads - 1), plan.start_thread,
                       &OrderedMap::help_entry, this);
    const std::lock_guard<std::mutex> lock(mutex_);
    running_ = started;
  }
  OrderedMap(const OrderedMap&) = delete;
  OrderedMap& operator=(const OrderedMap&) = delete;
  ~OrderedMap() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stop_ = true;
      changed_.notify_all();
      while (running_ > 0) wait(lock);
    }
    helpers_.join();
    if (memory_ != nullptr) memory_->set_waker(nullptr);
  }

  // Reads, converts and writes every piece of the input, or up to the
  // piece whose write stopped the run.
  Write run() {
    std::size_t read = 0;
    bool input_done = false;
    for (std::size_t written = 0;; ++written) {
      while (!input_done && read < written + in_flight_.size()) {
        const Read got = job_.read(in_flight(read).piece);
        input_done = got != Read::piece;
        if (got != Read::none) submit(read++);
      }
      if (written == read) return Write::more;
      if (job_.write(converted(written)) == Write::stop) {
        give_back(written, read);
        return Write::stop;
      }
    }
  }

  // How many helper threads run beside the calling thread.
  unsigned helpers() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_;
  }

 private:
  struct InFlight {
    std::size_t index = SIZE_MAX;
    bool done = false;
    Piece piece;
  };

  InFlight& in_flight(std::size_t index) {
    return in_flight_[index % in_flight_.size()];
  }

  // Waits for a change, unless a helper has run out of memory: then the
  // run ends here, on the thread that writes, between whole records.
  void wait(std::unique_lock<std::mutex>& lock) {
    if (memory_ != nullptr) memory_->end_if_exhausted();
    changed_.wait(lock);
  }

  void submit(std::size_t index) {
    const std::lock_guard<std::mutex> lock(mutex_);
    submitted_ = index + 1;
    changed_.notify_all();
  }

  // Piece `index` once converted; the calling thread converts pieces
  // itself while it waits.
  Piece& converted(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      InFlight& entry = in_flight(index);
      if (entry.index == index && entry.done) return entry.piece;
      if (!take_and_convert(lock, own_worker_)) wait(lock);
    }
  }

  // Takes the next piece read, if any, and converts it with the lock let
  // go. False when there was none.
  bool take_and_convert(std::unique_lock<std::mutex>& lock, Worker& worker) {
    if (stop_ || next_ >= submitted_) return false;
    const std::size_t index = next_++;
    InFlight& entry = in_flight(index);
    entry.index = index;
    entry.done = false;
    ++busy_;
    lock.unlock();
    std::as_const(job_).convert(worker, entry.piece);
    lock.lock();
    entry.done = true;
    --busy_;
    changed_.notify_all();
    return true;
  }

  // Pieces `from` to `to` (not included) go back to the job, once no
  // thread converts any of them.
  void give_back(std::size_t from, std::size_t to) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stop_ = true;
      while (busy_ > 0) wait(lock);
    }
    for (std::size_t i = from; i < to; ++i) job_.give_back(in_flight(i).piece);
  }

  static void help_entry(void* self) { static_cast<OrderedMap*>(self)->help(); }
  void help() {
    Worker worker;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!take_and_convert(lock, worker)) changed_.wait(lock);
    }
    --running_;
    changed_.notify_all();
  }

  static void wake(void* self) {
    auto& map = *static_cast<OrderedMap*>(self);
    const std::lock_guard<std::mutex> lock(map.mutex_);
    map.changed_.notify_all();
  }

  Job& job_;
  const MemoryWatch* const memory_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<InFlight> in_flight_;
  std::size_t submitted_ = 0;  // pieces read
  std::size_t next_ = 0;       // the next piece to convert
  std::size_t busy_ = 0;       // pieces being converted
  unsigned running_ = 0;       // helpers not yet ended
  bool stop_ = false;
  Worker own_worker_;  // the calling thread's
  const Waker waker_{&OrderedMap::wake, this};
  Helpers helpers_;
};

// Runs `job` through an ordered map as `plan` says.
template <typename Job>
Write run(Job& job, const Plan& plan) {
  OrderedMap<Job> map(job, plan);
  return map.run();
}

}  // namespace pipeline
