#include <array>
#include <cstddef>

#include "utmgeo3d/types.h"

namespace utmgeo3d {
namespace {

// In the order of Status, worded as the filter words the same refusals.
constexpr std::array<const char*, 12> kMessages{
    "converted",
    "latitude beyond 90 degrees",
    "longitude outside -540 to 540 degrees",
    "zone outside 1-60",
    "northing beyond the pole",
    "minutes outside 0-60",
    "seconds outside 0-60",
    "no latitude: the point lies deep inside the earth",
    "no finite result",
    "beyond UTM (80 south to 84 north): UPS needs the exact method",
    "outside the MGRS squares of its zone",
    "not an MGRS reference",
};

}  // namespace

const char* message(Status status) {
  const auto index = static_cast<std::size_t>(status);
  return index < kMessages.size() ? kMessages[index] : "unknown status";
}

}  // namespace utmgeo3d
