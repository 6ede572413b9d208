// The exceptions are the ones the military grid has had since it was drawn:
// the band V zone 32 widened west to 3 degrees over south-west Norway, and
// band X (72 to 84 north) cut into four zones of 9 or 12 degrees over
// Svalbard, the even zones 32, 34 and 36 left out there.
#include "globe/zones.h"

#include <algorithm>
#include <cmath>

namespace globe {
namespace {

constexpr double kZoneWidth = 6.0;
constexpr double kHalfTurn = 180.0;
constexpr double kTurn = 360.0;
constexpr std::int32_t kLastZone = 60;

// A box of latitude and longitude (degrees, closed on the south and west,
// open on the north and east) and the zone every station in it takes.
struct Exception {
  double south;
  double north;
  double west;
  double east;
  std::int32_t zone;
};

// clang-format off
constexpr Exception kExceptions[] = {
    // south  north  west  east  zone
    {56.0,   64.0,   3.0, 12.0,  32},  // Norway, band V
    {72.0,   84.0,   0.0,  9.0,  31},  // Svalbard, band X
    {72.0,   84.0,   9.0, 21.0,  33},
    {72.0,   84.0,  21.0, 33.0,  35},
    {72.0,   84.0,  33.0, 42.0,  37},
};
// clang-format on

// The longitude east of 180 west, in [0, 360], as the filter has always
// taken it (a remainder a hair below zero rounds up to 360 itself, which
// the last zone then holds).
double east_of_antimeridian(double lon_degrees) {
  double east = std::fmod(lon_degrees + kHalfTurn, kTurn);
  if (east < 0.0) east += kTurn;
  return east;
}

// The zone of a longitude east of the antimeridian, in [0, 360].
std::int32_t zone_of_east(double east) {
  const auto zone = static_cast<std::int32_t>(east / kZoneWidth) + 1;
  return zone > kLastZone ? kLastZone : zone;
}

// South of every exception, which most stations are, the boxes are not
// looked at.
constexpr double kExceptionsSouth = [] {
  double south = kExceptions[0].south;
  for (const Exception& e : kExceptions) south = std::min(south, e.south);
  return south;
}();

}  // namespace

bool in_utm_latitudes(double lat_degrees) {
  return lat_degrees >= kUtmSouthmost && lat_degrees < kUtmNorthmost;
}

std::int32_t nearest_zone(double lon_degrees) {
  return zone_of_east(east_of_antimeridian(lon_degrees));
}

std::int32_t standard_zone(double lat_degrees, double lon_degrees) {
  if (!std::isnan(lat_degrees) && !in_utm_latitudes(lat_degrees)) return kUps;
  const double east = east_of_antimeridian(lon_degrees);
  if (lat_degrees >= kExceptionsSouth) {
    // Exact for the exceptions' longitudes, which lie 180 to 222 east of
    // the antimeridian: a difference of two doubles within a factor of two.
    const double lon = east - kHalfTurn;
    for (const Exception& e : kExceptions) {
      if (lat_degrees >= e.south && lat_degrees < e.north && lon >= e.west &&
          lon < e.east) {
        return e.zone;
      }
    }
  }
  return zone_of_east(east);
}

}  // namespace globe
