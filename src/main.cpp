// utmgeo3d: converts survey stations between UTM, geographic and geocentric
// coordinates on the WGS 84 ellipsoid, through a prompt-and-answer dialog.
#include "dialog/control.h"

int main() { return dialog::run_program(); }
