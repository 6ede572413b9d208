// Angles as field books and spreadsheets write them: decimal degrees or
// degrees, minutes and seconds, with hemisphere letters before or after
// (45.5N, W2.3), degree, minute and second marks (48°51′29.6″N, 2d18m30s),
// or colons (2:18:30E); blanks may stand between the parts.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/numbers.h"

namespace convert {

// Which axis a hemisphere letter put an angle on.
enum class Axis : std::uint8_t {
  any,        // no letter: the order of the columns decides
  latitude,   // N or S
  longitude,  // E or W
};

struct AngleText {
  double grads = 0.0;
  // The angle in degrees before the division into grads, for the
  // latitude's bound and the zone: exactly the value typed for decimal
  // degrees.
  double degrees = 0.0;
  Axis axis = Axis::any;
};

// Reads one angle. Decimal degrees give the bits that degrees typed as a
// plain number give; degrees, minutes and seconds are joined as the
// dialog joins them, so 2:18:30 gives what "2 18 30" gives. Only the last
// part may have a fraction; minutes and seconds lie in 0-60; a sign and a
// hemisphere letter together are refused, as is an exponent.
Reason read_angle_text(std::string_view field, AngleText& angle);

}  // namespace convert
