// Which zone a station is projected into: the standard UTM rule with its
// exceptions over Norway and Svalbard and UPS beyond UTM's latitudes, and
// the plain six-degree rule the filter has always had.
#ifndef UTMGEO3D_GLOBE_ZONES_H_
#define UTMGEO3D_GLOBE_ZONES_H_

#include <cstdint>

namespace globe {

// The zone number of the two polar stereographic grids (UPS); UTM zones
// are 1 to 60.
inline constexpr std::int32_t kUps = 0;

struct Zone {
  std::int32_t number = 0;  // kUps, or a UTM zone 1..60
  bool south = false;       // the southern hemisphere, or the south pole
};

// UTM's latitudes, in degrees: from 80 south up to, not including, 84
// north. UPS covers the rest.
inline constexpr double kUtmSouthmost = -80.0;
inline constexpr double kUtmNorthmost = 84.0;

// True when `lat_degrees` lies where UTM is defined.
[[nodiscard]] bool in_utm_latitudes(double lat_degrees);

// The zone of the six-degree band holding `lon_degrees` (any value, taken
// modulo 360), 1..60; a band's western edge belongs to it.
[[nodiscard]] std::int32_t nearest_zone(double lon_degrees);

// The standard zone: kUps outside UTM's latitudes, else the zone of the
// six-degree band with the Norway (32V) and Svalbard (31X, 33X, 35X, 37X)
// exceptions. Angles in degrees; NaN latitude gives the band's zone.
[[nodiscard]] std::int32_t standard_zone(double lat_degrees,
                                         double lon_degrees);

}  // namespace globe

#endif  // UTMGEO3D_GLOBE_ZONES_H_
