// utmgeo3d: converts survey stations between UTM, geographic and geocentric
// coordinates on the WGS 84 ellipsoid, through a prompt-and-answer dialog.
#include "command_line.h"
#include "dialog/control.h"
#include "textio/units/memory.h"
#include "textio/units/signals.h"

int main(int argc, char** argv) {
  if (const auto status = answer_help_or_version(argc, argv)) return *status;
  // The process's own set-up, before the dialog's first read or write.
  textio::handle_memory_exhaustion();
  textio::settle_signal_actions();
  return dialog::run_program();
}
