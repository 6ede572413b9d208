/*
 * Converts angles between grads, decimal degrees and Dms records, leaving the work to the forms
 * routines except in degrees_from_dms, which does its own arithmetic.
 */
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
  // Either mark makes the whole angle negative. The flag serves angles under one degree, whose
  // whole degrees are 0: minus with 30 minutes gives -(0 + 30/60) = -0.5.
  const double sign = dms.degrees < 0 || dms.minus ? -1.0 : 1.0;
  // The filter's grouping: whole degrees plus minutes and seconds in
  // minutes over 60, signed last.
  return (std::fabs(static_cast<double>(dms.degrees)) +
          (dms.minutes + dms.seconds / 60) / 60) *
         sign;
}

}  // namespace utmgeo3d
