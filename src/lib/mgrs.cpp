/*
 * Converts between UTM positions and MGRS text by handing the work to the globe functions and
 * turning their outcomes into a Status.
 */
#include "utmgeo3d/mgrs.h"

#include <string>
#include <string_view>

#include "globe/mgrs.h"

namespace utmgeo3d {

Status to_mgrs(const Utm& utm, double lat_degrees, std::int32_t digits,
               char (&text)[kMgrsRoom]) {
  // Every refusal below then leaves an empty string.
  text[0] = '\0';
  if (digits < 0 || digits > globe::kMgrsMostDigits) {
    return Status::outside_mgrs;
  }
  // Zone 0 (UPS) passes here; 61 does not.
  if (utm.zone < 0 || utm.zone > 60) return Status::zone_out_of_range;
  std::string reference;
  switch (globe::to_mgrs({utm.zone, utm.hemisphere == Hemisphere::south},
                         utm.easting, utm.northing, lat_degrees, digits,
                         reference)) {
    case globe::MgrsOutcome::ok:
      break;
    case globe::MgrsOutcome::outside_grid:
    case globe::MgrsOutcome::not_mgrs:
      return Status::outside_mgrs;
  }
  // copy() adds no terminator and stops at kMgrsRoom - 1 characters, which keeps the last place
  // for it.
  const std::size_t size = reference.copy(text, kMgrsRoom - 1);
  text[size] = '\0';
  return Status::ok;
}

Status from_mgrs(const char* text, std::size_t size, Utm& utm,
                 std::int32_t& digits) {
  globe::Zone zone;
  double easting = 0.0;
  double northing = 0.0;
  if (globe::from_mgrs(std::string_view(text, size), zone, easting, northing,
                       digits) != globe::MgrsOutcome::ok) {
    return Status::not_mgrs;
  }
  // Reached only on success, so a refused reference leaves utm as it was.
  utm = {zone.number, zone.south ? Hemisphere::south : Hemisphere::north,
         easting, northing};
  return Status::ok;
}

}  // namespace utmgeo3d
