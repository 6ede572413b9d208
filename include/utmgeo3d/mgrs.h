// Military grid references (MGRS) of UTM and UPS positions: the grid
// zone, band and 100 km square letters and 0 to 11 digits each of easting
// and northing (5 digits: 1 m). The digits are truncated: a reference
// names the square the position lies in.
#ifndef UTMGEO3D_MGRS_H_
#define UTMGEO3D_MGRS_H_

#include <cstddef>
#include <cstdint>

#include "utmgeo3d/export.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d {

// Room for the longest reference and its terminating zero.
inline constexpr std::size_t kMgrsRoom = 32;

// Inputs: a grid position (zone 0: UPS), the station's latitude in degrees
// (it picks the band of a position on a band's edge), `digits` 0..11.
// Output: `text`, a zero-terminated reference, on ok; outside_mgrs when
// no square holds the position, or the digits are out of range.
[[nodiscard]] UTMGEO3D_API Status to_mgrs(const Utm& utm, double lat_degrees,
                                          std::int32_t digits,
                                          char (&text)[kMgrsRoom]);

// Input: `text`, `size` bytes, a reference (letters in either case).
// Outputs: the grid position of the centre of the square it names, and
// the digits per axis it had; not_mgrs when it is not a reference.
[[nodiscard]] UTMGEO3D_API Status from_mgrs(const char* text, std::size_t size,
                                            Utm& utm, std::int32_t& digits);

}  // namespace utmgeo3d

#endif  // UTMGEO3D_MGRS_H_
