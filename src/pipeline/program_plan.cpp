#include "pipeline/program_plan.h"

#include "textio/units/memory.h"
#include "textio/units/system_calls.h"

namespace pipeline {
namespace {

// The program runs one map at a time; the memory handler reads this one's
// waker from whichever helper runs out, after the map set it and before
// its helpers started.
textio::MemoryWaker held_waker{nullptr, nullptr};

void set_waker(const Waker* waker) {
  if (waker == nullptr) {
    textio::set_memory_waker(nullptr);
    return;
  }
  held_waker = {waker->wake, waker->arg};
  textio::set_memory_waker(&held_waker);
}

void end_if_exhausted() {
  if (textio::memory_exhausted_elsewhere()) textio::end_for_memory();
}

constexpr MemoryWatch kProgramMemory{&set_waker, &end_if_exhausted};

}  // namespace

Plan program_plan(unsigned threads, std::size_t pieces) {
  return {threads, pieces, &textio::sys::create_thread, &kProgramMemory};
}

}  // namespace pipeline
