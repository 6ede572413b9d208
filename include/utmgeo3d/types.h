// The value types of the library: a station's coordinate forms, how its
// zone is chosen, which method computes it, and why a station was refused.
// Angles are in the unit their type names (grads: 400 to the full circle;
// degrees), positive east and north; lengths are metres on WGS 84.
#ifndef UTMGEO3D_TYPES_H_
#define UTMGEO3D_TYPES_H_

#include <cstdint>

#include "utmgeo3d/export.h"

namespace utmgeo3d {

// How the numbers are computed.
enum class Method : std::uint8_t {
  legacy,  // the program's closed formulas, bit for bit as the dialog's
  exact,   // Krueger's series for UTM, polar stereographic for UPS, exact
           // geocentric conversions: the filter's --exact, bit for bit
};

// How a geographic station's UTM zone and hemisphere are chosen.
enum class ZoneRule : std::uint8_t {
  forced,    // the zone and hemisphere of the Zoning, for every station
  standard,  // the 6-degree band of the longitude (a western edge belongs
             // to it) with the Norway and Svalbard exceptions, UPS (zone
             // 0) beyond 80 south and 84 north; the hemisphere by the sign
             // of the latitude: the filter's auto
  nearest,   // the 6-degree band of the longitude alone, everywhere
};

enum class Hemisphere : std::uint8_t { north, south };

struct Zoning {
  ZoneRule rule = ZoneRule::standard;
  std::int32_t zone = 0;  // 1..60 for `forced`; 0 is UPS (exact only)
  Hemisphere hemisphere = Hemisphere::north;  // for `forced`
};

// Why a station was not converted. Every refusal is one of these; nothing
// is thrown.
enum class Status : std::uint8_t {
  ok,                      // converted
  latitude_out_of_range,   // beyond 90 degrees (100 grads) either way
  longitude_out_of_range,  // outside -540 (included) to 540 degrees, or NaN
  zone_out_of_range,       // a zone outside 1..60
  northing_beyond_pole,    // farther from the equator than the pole's
  minutes_out_of_range,    // DMS minutes outside 0..60
  seconds_out_of_range,    // DMS seconds outside 0..60, or NaN
  inside_earth,            // geocentric point so deep that it has no latitude
  not_finite,              // an input or a result is NaN or infinite
  beyond_utm,              // UPS latitudes (or zone 0) with the legacy method
  outside_mgrs,            // no MGRS square of its zone holds the station
  not_mgrs,                // text that is not an MGRS reference
};

// The reason in words, as the filter gives it; never null.
UTMGEO3D_API const char* message(Status status);

// One angle in degrees, minutes and seconds. The degrees carry the sign;
// `minus` marks a negative angle whose whole degrees are 0 ("-0 30 0").
struct Dms {
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  double seconds = 0.0;
  bool minus = false;
};

// A grid position: UTM zones 1..60, or zone 0 for UPS (exact method only),
// its hemisphere naming the pole.
struct Utm {
  std::int32_t zone = 0;
  Hemisphere hemisphere = Hemisphere::north;
  double easting = 0.0;
  // 10 000 000 m false northing in the south; UPS: 2 000 000 m false
  // easting and northing.
  double northing = 0.0;
};

struct Geocentric {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct LonLat {
  double lon = 0.0;
  double lat = 0.0;
};

// The forms a conversion fills in, one bit each; grads and the height
// always come.
enum class Form : std::uint8_t {
  utm = 1U << 0U,
  degrees = 1U << 1U,
  dms = 1U << 2U,
  geocentric = 1U << 3U,
  scale = 1U << 4U,        // the grid's point scale factor; implies utm
  convergence = 1U << 5U,  // the meridian convergence; implies utm
};

class Forms {
 public:
  constexpr Forms() = default;
  constexpr Forms(Form f) : bits_(static_cast<std::uint8_t>(f)) {}  // NOLINT
  constexpr Forms operator|(Forms other) const {
    return Forms(static_cast<std::uint8_t>(bits_ | other.bits_));
  }
  [[nodiscard]] constexpr bool has(Form f) const {
    return (bits_ & static_cast<std::uint8_t>(f)) != 0;
  }
  [[nodiscard]] static constexpr Forms all() {
    return Forms(Form::utm) | Form::degrees | Form::dms | Form::geocentric |
           Form::scale | Form::convergence;
  }

 private:
  constexpr explicit Forms(std::uint8_t bits) : bits_(bits) {}
  std::uint8_t bits_ = 0;
};

constexpr Forms operator|(Form a, Form b) { return Forms(a) | Forms(b); }

// Every form of one station. A conversion clears it first: what its Forms
// leave out is 0.
struct Station {
  LonLat grads;
  double height = 0.0;  // ellipsoidal height, metres
  LonLat degrees;
  Dms lon_dms;
  Dms lat_dms;
  Utm utm;
  Geocentric xyz;
  double scale = 0.0;
  double convergence = 0.0;  // degrees from grid north to true north
};

}  // namespace utmgeo3d

#endif  // UTMGEO3D_TYPES_H_
