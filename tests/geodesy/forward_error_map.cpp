// Writes the data of the forward error map in docs/accuracy.md: geoutm
// against the test reference, as a distance on the ground in mm, every 0.05
// degree of longitude offset from 0 to 9 degrees east of the central
// meridian (the error is symmetric about it) and every 0.25 degree of
// latitude from 80 south to 84 north. One line per station, "offset
// latitude mm", and a blank line after each offset, as gnuplot's pm3d reads
// a grid. Built with the tests, never installed; docs/forward_error_map.sh
// runs it and plots the picture.
#include <cstdio>

#include "geodesy/offset_sweep.h"

int main() {
  const accuracy::OffsetProbe probe;
  for (int j = 0; j <= 9 * 20; ++j) {
    const double dlon_deg = j / 20.0;
    for (int i = -80 * 4; i <= 84 * 4; ++i) {
      const double lat_deg = i / 4.0;
      std::printf("%.2f %.2f %.6g\n", dlon_deg, lat_deg,
                  probe.at(lat_deg, dlon_deg).forward);
    }
    std::printf("\n");
  }
  return 0;
}
