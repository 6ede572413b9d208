// Spreads a range of independent items over threads: the one place the
// library starts threads.
#pragma once

#include <cstddef>
#include <functional>

namespace utmgeo3d::lib {

// Calls `work(begin, end)` on consecutive chunks that cover [0, count), on
// up to `threads` threads (0: one per processor) counting the caller, and
// returns when all are done. The threads take the next chunk as they come
// free, so that a thread slowed by other work on its processor holds no one
// up. Chunks are `chunk` items (the last fewer), a multiple of 64 so that
// no two threads write into one cache line of a column of items of a byte
// or more; with fewer than two chunks, or when no thread can be started,
// the caller does it all.
void run_chunked(std::size_t count, unsigned threads, std::size_t chunk,
                 const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace utmgeo3d::lib
