// The conversions between the angle forms, as the dialog has always made
// them: grads, decimal degrees, and degrees, minutes and seconds. Both front
// ends use them, so that their numbers agree bit for bit.
#pragma once

#include <cstdint>

namespace forms {

// Truncation toward zero into an int32, for whole degrees, minutes and
// zones; values beyond the range are held at its ends and NaN gives 0,
// where a bare conversion would be undefined.
std::int32_t truncate(double value);

// Degrees are grads times 0.9; grads are degrees divided by 0.9.
double to_decimal_degrees(double grads);
double from_decimal_degrees(double degrees);

// An angle in degrees split into whole degrees (which alone carry the sign),
// whole minutes and seconds. `minus` marks a negative angle whose whole
// degrees are 0, which the degrees field shows as "-0".
struct DmsParts {
  std::int32_t degrees;
  std::int32_t minutes;
  double seconds;
  bool minus;
};
DmsParts dms_split(double degrees);

// Degrees, minutes and seconds as entered joined into grads. The sign of the
// angle is that of the degrees; `degrees_minus` is set when they were typed
// as "-0". `sign` receives 1 or -1.
double dms_join(std::int32_t degrees, bool degrees_minus, std::int32_t minutes,
                double seconds, std::int32_t& sign);

}  // namespace forms
