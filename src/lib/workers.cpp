// Plain std::thread for now, a thread per slice; the ordered pipeline's
// workers are to take this over.
#include "lib/workers.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace utmgeo3d::lib {
namespace {

unsigned thread_goal(std::size_t count, unsigned threads,
                     std::size_t smallest) {
  const unsigned wanted =
      threads != 0 ? threads
                   : std::max(1U, std::thread::hardware_concurrency());
  const std::size_t most = std::max<std::size_t>(1, count / smallest);
  return static_cast<unsigned>(std::min<std::size_t>(wanted, most));
}

}  // namespace

void run_sliced(std::size_t count, unsigned threads, std::size_t smallest,
                const std::function<void(std::size_t, std::size_t)>& work) {
  const unsigned slices =
      thread_goal(count, threads, std::max<std::size_t>(1, smallest));
  if (slices <= 1) {
    work(0, count);
    return;
  }
  const std::size_t step = count / slices;
  std::vector<std::thread> helpers;
  helpers.reserve(slices - 1);
  std::vector<unsigned> left_over;  // slices no thread could take
  for (unsigned i = 1; i < slices; ++i) {
    const std::size_t begin = step * i;
    const std::size_t end = i + 1 == slices ? count : begin + step;
    try {
      helpers.emplace_back(work, begin, end);
    } catch (const std::system_error&) {
      left_over.push_back(i);
    }
  }
  work(0, step);
  for (const unsigned i : left_over) {
    const std::size_t begin = step * i;
    work(begin, i + 1 == slices ? count : begin + step);
  }
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace utmgeo3d::lib
