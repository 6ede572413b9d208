// The angles of a geographic line (grads, degrees, DMS): longitude first
// as plain numbers on the quick path, or written as field books and
// spreadsheets write them, in either order.
#pragma once

#include "convert/field_cursor.h"
#include "convert/options.h"
#include "convert/station.h"

namespace convert {

// The most latitude there is, in grads.
inline constexpr double kMostLatitudeGrads = 100.0;

// Reads the longitude and latitude of the line and any height after them
// into `s` (coords.grads; zone_lon, zone_lat in degrees).
LineError read_angles(const Options& o, Cursor& c, Station& s);

}  // namespace convert
