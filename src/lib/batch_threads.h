// How a batch shares its stations out among threads: convert_batch's
// choices, open to the tests that cut small chunks or refuse thread starts.
#pragma once

#include <cstddef>

#include "pipeline/helpers.h"
#include "utmgeo3d/batch.h"

namespace utmgeo3d::lib {

// Stations a thread takes at a time: a millisecond or two of work, against
// a few microseconds to hand it over; 1 M stations make 62 chunks, enough
// that a thread held up by other work on its processor leaves the rest to
// the others.
constexpr std::size_t kChunk = 16384;

struct BatchThreads {
  unsigned threads = 0;  // counting the caller; 0: one per processor
  // A multiple of 64, so that no two threads write into one cache line of
  // a column of items of a byte or more.
  std::size_t chunk = kChunk;
  pipeline::StartThread start_thread = &pipeline::start_plain;
};

// convert_batch on the threads `how` gives: the stations in chunks, handed
// out in order by the calling thread and converted by any thread, the
// caller among them (alone when no helper starts). Returns how many were
// refused.
[[nodiscard]] std::size_t run_batch(const Converter& converter, Input from,
                                    const BatchIn& in, const BatchOut& out,
                                    std::size_t count, const BatchThreads& how);

}  // namespace utmgeo3d::lib
