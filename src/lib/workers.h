// Spreads a range of independent items over threads: the one place the
// library starts threads.
#pragma once

#include <cstddef>
#include <functional>

namespace utmgeo3d::lib {

// Calls `work(begin, end)` on consecutive slices that cover [0, count),
// each on a thread of its own, at most `threads` of them (0: one per
// processor), and returns when all are done. A slice is never smaller than
// `smallest` items; a thread that cannot be started has its slice done on
// the calling thread.
void run_sliced(std::size_t count, unsigned threads, std::size_t smallest,
                const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace utmgeo3d::lib
