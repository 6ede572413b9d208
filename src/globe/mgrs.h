// Military grid references (MGRS): a UTM or UPS position written as its
// grid zone, band and 100 km square letters and 0 to 11 digits of easting
// and northing each (5 digits: 1 m), as GeographicLib letters them.
#ifndef UTMGEO3D_GLOBE_MGRS_H_
#define UTMGEO3D_GLOBE_MGRS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "globe/zones.h"

namespace globe {

inline constexpr std::int32_t kMgrsMostDigits = 11;

enum class MgrsOutcome {
  ok,            // written or read
  outside_grid,  // the position lies outside the lettered squares of its zone
  not_mgrs,      // the text is not a grid reference
};

// Inputs: the zone, easting and northing in metres of that zone (false
// values included), the station's latitude in degrees (which picks the band
// of a position on a band's edge), `digits` 0..11 per axis. Output: `text`,
// replaced. The digits are truncated, not rounded: a reference names the
// square the station lies in.
[[nodiscard]] MgrsOutcome to_mgrs(const Zone& zone, double easting,
                                  double northing, double lat,
                                  std::int32_t digits, std::string& text);

// Input: `text`, a grid reference (letters in either case). Outputs: the
// zone, and the easting and northing of the centre of the square it
// names; `digits`, the digits per axis it had.
[[nodiscard]] MgrsOutcome from_mgrs(std::string_view text, Zone& zone,
                                    double& easting, double& northing,
                                    std::int32_t& digits);

}  // namespace globe

#endif  // UTMGEO3D_GLOBE_MGRS_H_
