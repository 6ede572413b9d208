#include "pipeline/helpers.h"

#include <signal.h>

#include "textio/units/system_calls.h"

namespace pipeline {

void* Helpers::run(void* self) {
  const Helpers& helpers = *static_cast<const Helpers*>(self);
  helpers.entry_(helpers.arg_);
  return nullptr;
}

unsigned Helpers::start(unsigned count, void (*entry)(void*), void* arg) {
  entry_ = entry;
  arg_ = arg;
  // Room for every handle first: nothing is allocated once a thread runs.
  threads_.reserve(count);
  sigset_t all;
  sigset_t saved;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  for (unsigned i = 0; i < count; ++i) {
    pthread_t thread;
    if (textio::sys::create_thread(&thread, &Helpers::run, this) != 0) break;
    threads_.push_back(thread);
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return static_cast<unsigned>(threads_.size());
}

void Helpers::join() {
  for (const pthread_t thread : threads_) ::pthread_join(thread, nullptr);
  threads_.clear();
}

}  // namespace pipeline
