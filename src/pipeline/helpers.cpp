/*
 * Starts threads that share one entry and argument, then joins them; each reads both through the
 * Helpers object, which must outlive them.
 */
#include "pipeline/helpers.h"

#include <signal.h>

namespace pipeline {

int start_plain(pthread_t* thread, void* (*entry)(void*), void* arg) {
  return ::pthread_create(thread, nullptr, entry, arg);
}

void* Helpers::run(void* self) {
  const Helpers& helpers = *static_cast<const Helpers*>(self);
  helpers.entry_(helpers.arg_);
  return nullptr;
}

unsigned Helpers::start(unsigned count, StartThread start_thread,
                        void (*entry)(void*), void* arg) {
  entry_ = entry;
  arg_ = arg;
  // Room for every handle first: nothing is allocated once a thread runs.
  threads_.reserve(count);
  // A new thread inherits its creator's signal mask, so the block precedes the starts and the
  // caller's mask returns after them.
  sigset_t all;
  sigset_t saved;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  for (unsigned i = 0; i < count; ++i) {
    pthread_t thread;
    if (start_thread(&thread, &Helpers::run, this) != 0) break;
    threads_.push_back(thread);
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return static_cast<unsigned>(threads_.size());
}

void Helpers::join() {
  for (const pthread_t thread : threads_) ::pthread_join(thread, nullptr);
  // A second join, such as the destructor's, then finds nothing.
  threads_.clear();
}

}  // namespace pipeline
