// The parameter blocks the legacy steps read, one for each zone.
#include "lib/solve.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "geodesy/comob.h"

namespace utmgeo3d::lib {

// Filled before main, so that a station pays for no test that they are.
const std::array<geodesy::Comob, kLastZone + 1> wgs84_blocks = [] {
  std::array<geodesy::Comob, kLastZone + 1> all{};
  for (std::size_t z = 0; z < all.size(); ++z) {
    geodesy::set_wgs84(all[z], static_cast<std::int32_t>(z));
  }
  return all;
}();

}  // namespace utmgeo3d::lib
