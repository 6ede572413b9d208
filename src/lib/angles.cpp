#include "utmgeo3d/angles.h"

#include <cmath>

#include "forms/angles.h"

namespace utmgeo3d {

double degrees_from_grads(double grads) {
  return forms::to_decimal_degrees(grads);
}

double grads_from_degrees(double degrees) {
  return forms::from_decimal_degrees(degrees);
}

Dms dms_from_degrees(double degrees) {
  const forms::DmsParts p = forms::dms_split(degrees);
  return {p.degrees, p.minutes, p.seconds, p.minus};
}

double grads_from_dms(const Dms& dms) {
  std::int32_t sign = 0;
  return forms::dms_join(dms.degrees, dms.minus, dms.minutes, dms.seconds,
                         sign);
}

double degrees_from_dms(const Dms& dms) {
  const double sign = dms.degrees < 0 || dms.minus ? -1.0 : 1.0;
  // The filter's grouping: whole degrees plus minutes and seconds in
  // minutes over 60, signed last.
  return (std::fabs(static_cast<double>(dms.degrees)) +
          (dms.minutes + dms.seconds / 60) / 60) *
         sign;
}

std::int32_t band_zone(double lon_degrees) {
  if (!std::isfinite(lon_degrees)) return 0;
  double east = std::fmod(lon_degrees + 180.0, 360.0);
  if (east < 0.0) east += 360.0;
  const auto zone = static_cast<std::int32_t>(east / 6.0) + 1;
  return zone > 60 ? 60 : zone;
}

}  // namespace utmgeo3d
