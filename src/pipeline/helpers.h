// The helper threads of an ordered map, started with every signal blocked
// in them, so that a signal always meets the thread that writes (the
// program holds signals off around a write to keep records whole; a helper
// that took one would end the process in the middle of a record). A helper
// that cannot start is not an error: the map's calling thread does the
// work of those missing.
#pragma once

#include <pthread.h>

#include <vector>

namespace pipeline {

// Starts a thread with the default attributes: 0, or the error number
// (EAGAIN under a process limit), as pthread_create returns it. The
// program passes its system-call seam, so that its tests can refuse a
// start; a library starts its threads plainly.
using StartThread = int (*)(pthread_t* thread, void* (*entry)(void*),
                            void* arg);
int start_plain(pthread_t* thread, void* (*entry)(void*), void* arg);

class Helpers {
 public:
  Helpers() = default;
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  // Joins every helper started: the map has told them to end.
  ~Helpers() { join(); }

  // Starts up to `count` threads through `start_thread`, each running
  // `entry(arg)`, and stops at the first that the system refuses. Returns
  // how many started.
  unsigned start(unsigned count, StartThread start_thread, void (*entry)(void*),
                 void* arg);
  void join();

 private:
  static void* run(void* self);

  void (*entry_)(void*) = nullptr;
  void* arg_ = nullptr;
  std::vector<pthread_t> threads_;
};

}  // namespace pipeline
