// Plain std::thread for now, started per call; the ordered pipeline's
// workers are to take this over.
#include "lib/workers.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace utmgeo3d::lib {
namespace {

unsigned thread_goal(std::size_t chunks, unsigned threads) {
  const unsigned wanted =
      threads != 0 ? threads
                   : std::max(1U, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(wanted, chunks));
}

}  // namespace

void run_chunked(std::size_t count, unsigned threads, std::size_t chunk,
                 const std::function<void(std::size_t, std::size_t)>& work) {
  const std::size_t chunks = (count + chunk - 1) / chunk;
  const unsigned goal = thread_goal(chunks, threads);
  if (goal <= 1) {
    work(0, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto take_chunks = [&] {
    for (std::size_t i = next++; i < chunks; i = next++) {
      work(i * chunk, std::min(count, (i + 1) * chunk));
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(goal - 1);
  for (unsigned i = 1; i < goal; ++i) {
    try {
      helpers.emplace_back(take_chunks);
    } catch (const std::system_error&) {
      break;  // the threads started, and the caller, take every chunk
    }
  }
  take_chunks();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace utmgeo3d::lib
