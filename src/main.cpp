// utmgeo3d: converts survey stations between UTM, geographic and geocentric
// coordinates on the WGS 84 ellipsoid, through a prompt-and-answer dialog.
#include "command_line.h"
#include "dialog/control.h"

int main(int argc, char** argv) {
  if (const auto status = answer_help_or_version(argc, argv)) return *status;
  return dialog::run_program();
}
