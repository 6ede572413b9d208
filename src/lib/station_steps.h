// The conversions of a Converter without clearing the station first: a
// batch reuses one Station and reads back only the forms its Converter
// asks for, which these always fill in; the rest keeps what it held.
#pragma once

#include "utmgeo3d/converter.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d::lib {

[[nodiscard]] Status from_grads(const Converter& c, LonLat grads, double height,
                                Station& out);
[[nodiscard]] Status from_degrees(const Converter& c, LonLat degrees,
                                  double height, Station& out);
[[nodiscard]] Status from_dms(const Converter& c, const Dms& lon,
                              const Dms& lat, double height, Station& out);
[[nodiscard]] Status from_utm(const Converter& c, const Utm& utm, double height,
                              Station& out);
[[nodiscard]] Status from_geocentric(const Converter& c, const Geocentric& xyz,
                                     Station& out);

}  // namespace utmgeo3d::lib
