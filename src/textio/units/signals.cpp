#include "textio/units/signals.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

namespace textio {
namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP,
                                               SIGPIPE};

// Read by the handler, which may run at any moment: a lock-free pointer.
std::atomic<const char*> g_temporary{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

bool g_handlers_installed = false;

extern "C" void remove_and_end(int signal) {
  // Straight to the system, not through the fault seam: only calls that
  // are safe in a signal handler belong here, and the seam's counting is
  // not one of them.
  const char* const path = g_temporary.load();
  if (path != nullptr) ::unlink(path);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t ending_signals() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal : kEndingSignals) ::sigaddset(&set, signal);
  return set;
}

}  // namespace

void settle_signal_actions() { std::signal(SIGXFSZ, SIG_IGN); }

void remove_on_ending_signals(const char* path) {
  g_temporary = path;
  if (g_handlers_installed) return;
  g_handlers_installed = true;
  struct sigaction action {};
  action.sa_handler = remove_and_end;
  action.sa_mask = ending_signals();
  for (const int signal : kEndingSignals) {
    struct sigaction was {};
    ::sigaction(signal, nullptr, &was);
    if (was.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

void forget_temporary_file() { g_temporary = nullptr; }

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = ending_signals();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace textio
