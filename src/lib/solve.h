// The steps of a conversion after its input is read, one set per method;
// the Converter reads the station and picks the set. Each step fills in
// the forms its Converter asks for and leaves the rest as they were.
#pragma once

#include <cstdint>

#include "geodesy/comob.h"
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

// The parameter block of zone 0..60, filled once.
[[nodiscard]] const geodesy::Comob& wgs84(std::int32_t zone);

// The zone and hemisphere the Converter's rule gives a geographic station;
// zone 0 (UPS) only with the exact method.
[[nodiscard]] Status choose_zone(const Converter& c, ZoneDegrees where,
                                 Utm& utm);

// Every value reached is finite, else not_finite.
[[nodiscard]] Status all_finite(Forms want, const Station& s);

// From `s.grads` and `s.height`.
[[nodiscard]] Status legacy_from_geographic(const Converter& c,
                                            ZoneDegrees where, Station& s);
// From `s.utm` and `s.height`.
[[nodiscard]] Status legacy_from_utm(const Converter& c, Station& s);
// From `s.xyz`.
[[nodiscard]] Status legacy_from_geocentric(const Converter& c, Station& s);

// From `s.grads` (as given, kept) and `s.height`; `where` is the station.
[[nodiscard]] Status exact_from_geographic(const Converter& c,
                                           ZoneDegrees where, Station& s);
[[nodiscard]] Status exact_from_utm(const Converter& c, Station& s);
[[nodiscard]] Status exact_from_geocentric(const Converter& c, Station& s);

}  // namespace utmgeo3d::lib
