// The steps of a conversion after its input is read, one set per method;
// the Converter reads the station and picks the set, and so does the
// filter, which reads its lines itself. Each step fills in the forms its
// Converter asks for and leaves the rest as they were. The steps every
// station takes whatever its method are inline here, so that a station
// pays for no call to them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "forms/angles.h"
#include "geodesy/comob.h"
#include "globe/zones.h"
#include "utmgeo3d/converter.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d::lib {

// The degrees that pick a geographic station's zone: as the caller gave
// them where the input was in degrees, so that a zone edge given exactly
// falls in the zone east of it.
struct ZoneDegrees {
  double lon = 0.0;
  double lat = 0.0;
};

// Where the legacy method puts a projected station's false northing: south
// of the equator by the hemisphere its zone rule gives it, or, as the
// dialog's result records have it, wherever its latitude in grads is below
// 0 (not -0), whatever the hemisphere of the zone.
enum class FalseNorthing : std::uint8_t { by_hemisphere, by_latitude };

// UTM's last zone; zone 0 is UPS.
inline constexpr std::int32_t kLastZone = 60;

// The parameter blocks of zones 0..60, filled before main.
extern const std::array<geodesy::Comob, kLastZone + 1> wgs84_blocks;

// The parameter block of zone 0..60.
[[nodiscard]] inline const geodesy::Comob& wgs84(std::int32_t zone) {
  return wgs84_blocks[static_cast<std::size_t>(zone)];
}

// A forced zone: 1..60, and 0 (UPS) with the exact method.
[[nodiscard]] inline Status check_zone(Method method, std::int32_t zone) {
  if (zone < 0 || zone > kLastZone) return Status::zone_out_of_range;
  if (zone == globe::kUps && method == Method::legacy) {
    return Status::zone_out_of_range;
  }
  return Status::ok;
}

// The zone and hemisphere the Converter's rule gives a geographic station;
// zone 0 (UPS) only with the exact method.
[[nodiscard]] inline Status choose_zone(const Converter& c, ZoneDegrees where,
                                        Utm& utm) {
  const Zoning& zoning = c.zoning();
  switch (zoning.rule) {
    case ZoneRule::forced:
      if (const Status st = check_zone(c.method(), zoning.zone);
          st != Status::ok) {
        return st;
      }
      utm.zone = zoning.zone;
      utm.hemisphere = zoning.hemisphere;
      return Status::ok;
    case ZoneRule::standard:
      utm.zone = globe::standard_zone(where.lat, where.lon);
      if (utm.zone == globe::kUps && c.method() == Method::legacy) {
        return Status::beyond_utm;
      }
      break;
    case ZoneRule::nearest:
      utm.zone = globe::nearest_zone(where.lon);
      break;
  }
  // A longitude that is not finite has no zone; its results would be NaN.
  if (utm.zone < 0 || utm.zone > kLastZone) return Status::not_finite;
  utm.hemisphere = where.lat < 0.0 ? Hemisphere::south : Hemisphere::north;
  return Status::ok;
}

// The DMS of an angle in degrees, as dms_from_degrees() gives it.
[[nodiscard]] inline Dms dms_of(double degrees) {
  const forms::DmsParts p = forms::dms_split(degrees);
  return {p.degrees, p.minutes, p.seconds, p.minus};
}

// The last steps of either method, once `s.degrees` holds the station's
// degrees: their DMS when asked for, then every value of the station
// finite, else not_finite: those the steps reached and those given (what a
// conversion leaves out is 0; the degrees and DMS are formed from values
// checked here).
[[nodiscard]] inline Status last_steps(Forms want, Station& s) {
  if (want.has(Form::dms)) {
    s.lon_dms = dms_of(s.degrees.lon);
    s.lat_dms = dms_of(s.degrees.lat);
  }
  const auto finite = [](double v) { return std::isfinite(v); };
  const bool ok = finite(s.grads.lon) && finite(s.grads.lat) &&
                  finite(s.height) && finite(s.utm.easting) &&
                  finite(s.utm.northing) && finite(s.xyz.x) &&
                  finite(s.xyz.y) && finite(s.xyz.z) && finite(s.scale) &&
                  finite(s.convergence);
  return ok ? Status::ok : Status::not_finite;
}

// From `s.grads` and `s.height`.
[[nodiscard]] Status legacy_from_geographic(const Converter& c,
                                            ZoneDegrees where,
                                            FalseNorthing rule, Station& s);
// From `s.utm` and `s.height`.
[[nodiscard]] Status legacy_from_utm(const Converter& c, Station& s);
// From `s.utm` and `s.height`, projected again into the zone the
// Converter's rule gives: a station given in a zone of its own.
[[nodiscard]] Status legacy_into_zone(const Converter& c, FalseNorthing rule,
                                      Station& s);
// From `s.xyz`.
[[nodiscard]] Status legacy_from_geocentric(const Converter& c,
                                            FalseNorthing rule, Station& s);

// From `s.grads` (as given, kept) and `s.height`; `where` is the station.
[[nodiscard]] Status exact_from_geographic(const Converter& c,
                                           ZoneDegrees where, Station& s);
[[nodiscard]] Status exact_from_utm(const Converter& c, Station& s);
// From `s.utm` and `s.height`, projected again into the zone the
// Converter's rule gives.
[[nodiscard]] Status exact_into_zone(const Converter& c, Station& s);
[[nodiscard]] Status exact_from_geocentric(const Converter& c, Station& s);

}  // namespace utmgeo3d::lib
