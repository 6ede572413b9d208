// utmgeo3d: converts survey stations between UTM, geographic and geocentric
// coordinates on the WGS 84 ellipsoid, through a prompt-and-answer dialog,
// or as a line filter for scripts (`utmgeo3d convert`).
#include <string_view>
#include <vector>

#include "command_line.h"
#include "convert/run.h"
#include "dialog/control.h"
#include "textio/units/memory.h"
#include "textio/units/signals.h"
#include "textio/units/thread_count.h"

int main(int argc, char** argv) {
  if (const auto status = answer_help_or_version(argc, argv)) return *status;
  // The process's own set-up, before the first read or write.
  textio::handle_memory_exhaustion();
  textio::settle_signal_actions();
  if (argc >= 2 && std::string_view(argv[1]) == "convert") {
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    return convert::run_convert(args, textio::thread_count());
  }
  return dialog::run_program();
}
