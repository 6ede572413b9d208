/*
 * Angles pass from grads through decimal degrees to split parts, while joining the parts returns
 * straight to grads.
 */
#include "forms/angles.h"

#include <cmath>

#include "geodesy/comob.h"

namespace forms {

std::int32_t truncate(double value) {
  if (std::isnan(value)) return 0;
  // The bounds lie one past the int32 range, since 2147483647.9 still truncates to a valid value.
  if (value <= -2147483649.0) return INT32_MIN;
  if (value >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

double to_decimal_degrees(double grads) {
  return grads * geodesy::kDegreesPerGrad;
}

double from_decimal_degrees(double degrees) {
  return degrees / geodesy::kDegreesPerGrad;
}

DmsParts dms_split(double a) {
  const std::int32_t d = truncate(a);
  const double t = std::fabs(a - d) * 60;
  const std::int32_t m = truncate(t);
  const double s = (t - m) * 60;
  // For -0.5 this gives 0, 30, 0 and true, since an integer 0 cannot hold the sign.
  return {d, m, s, a < 0 && d == 0};
}

double dms_join(std::int32_t degrees, bool degrees_minus, std::int32_t minutes,
                double seconds, std::int32_t& sign) {
  sign = 1;
  if (degrees < 0 || degrees_minus) sign = -1;
  const double q = minutes + seconds / 60;
  const double r = std::fabs(static_cast<double>(degrees)) + q / 60;
  return (r / geodesy::kDegreesPerGrad) * sign;
}

}  // namespace forms
