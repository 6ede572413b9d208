// Zones as people write them: a number with the hemisphere (31n, 31S) or
// with the latitude band of the military grid (31T north, 31K south).
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/numbers.h"

namespace convert {

// A zone field read. `band` is the band letter in upper case, or 0 when
// the letter was a hemisphere: n and s always mean north and south, as
// they always have, so bands N and S cannot be asked for by letter. Zone 0
// is UPS, the polar stereographic grid beyond UTM's latitudes: 0n and 0s,
// or with the letters of its polar bands, A and B south, Y and Z north
// (each pair's west and east halves, told apart only by MGRS).
struct ZoneText {
  std::int32_t number = 0;
  bool south = false;
  char band = 0;
};

// Reads one or two digits and one letter, in either case. The number is
// not range-checked here.
Reason read_zone_text(std::string_view field, ZoneText& zone);

// Why a zone read is no zone: a number beyond 60, or UPS with a band
// letter of UTM; nullptr when it is one.
Reason zone_number_fault(const ZoneText& zone);

// Whether a latitude in degrees lies in `band` or within half the band's
// height of it, the slack that lets a station on a band edge carry either
// letter.
bool band_holds(char band, double lat_degrees);

}  // namespace convert
