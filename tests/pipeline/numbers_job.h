// A job for the ordered map's tests: reads the numbers 0 to count-1 as
// pieces, converts each to its square on whatever thread takes it, and
// writes them in order, noting which thread converted each and how many
// pieces were live at most.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "pipeline/ordered_map.h"

namespace pipeline_test {

struct NumbersJob {
  struct Piece {
    std::uint64_t number = 0;
    std::uint64_t square = 0;
    std::thread::id converted_by;
  };
  struct Worker {
    std::size_t pieces = 0;
  };

  std::uint64_t count = 0;
  // The write that stops the run (count: none).
  std::uint64_t stop_at = UINT64_MAX;
  // Read::last with the last piece rather than Read::none after it.
  bool last_with_piece = false;
  // The calling thread (the one that made the job) holds its first piece
  // until a helper has converted one, up to ten seconds: on a busy machine
  // it could otherwise convert every piece before a helper is scheduled.
  bool wait_for_a_helper = false;
  const std::thread::id caller = std::this_thread::get_id();
  mutable std::atomic<bool> helper_converted{false};

  std::uint64_t next = 0;
  std::vector<std::uint64_t> written;
  std::vector<std::uint64_t> given_back;
  std::vector<std::thread::id> threads;
  std::size_t live = 0;
  std::size_t most_live = 0;
  mutable std::atomic<int> converting{0};
  mutable std::atomic<int> most_converting{0};

  pipeline::Read read(Piece& piece) {
    if (next == count) return pipeline::Read::none;
    piece.number = next++;
    piece.square = 0;
    most_live = std::max(most_live, ++live);
    return last_with_piece && next == count ? pipeline::Read::last
                                            : pipeline::Read::piece;
  }
  void convert(Worker& worker, Piece& piece) const {
    if (wait_for_a_helper) hold_until_a_helper_converts();
    const int now = ++converting;
    int most = most_converting.load();
    while (now > most && !most_converting.compare_exchange_weak(most, now)) {
    }
    // Long enough that helpers overlap.
    std::uint64_t square = 0;
    for (std::uint64_t i = 0; i < piece.number; ++i) square += piece.number;
    piece.square = square;
    piece.converted_by = std::this_thread::get_id();
    ++worker.pieces;
    --converting;
  }
  pipeline::Write write(Piece& piece) {
    --live;
    if (piece.number == stop_at) return pipeline::Write::stop;
    written.push_back(piece.square);
    threads.push_back(piece.converted_by);
    return pipeline::Write::more;
  }
  void give_back(Piece& piece) { given_back.push_back(piece.number); }

  void hold_until_a_helper_converts() const {
    if (std::this_thread::get_id() != caller) {
      helper_converted = true;
      return;
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!helper_converted && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
  }
};

}  // namespace pipeline_test
