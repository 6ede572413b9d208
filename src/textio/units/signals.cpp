#include "textio/units/signals.h"

#include <csignal>

namespace textio {

void settle_signal_actions() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace textio
