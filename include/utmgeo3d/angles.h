// The angle forms, converted as the dialog converts them: degrees are
// grads times 0.9, grads are degrees divided by 0.9 (never multiplied by
// its reciprocal), and degrees split into whole degrees, whole minutes and
// seconds by truncation.
#ifndef UTMGEO3D_ANGLES_H_
#define UTMGEO3D_ANGLES_H_

#include "utmgeo3d/export.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d {

[[nodiscard]] UTMGEO3D_API double degrees_from_grads(double grads);
[[nodiscard]] UTMGEO3D_API double grads_from_degrees(double degrees);
// Whole degrees and minutes truncate toward zero, held at the ends of
// int32 (NaN gives 0 degrees and 0 minutes).
[[nodiscard]] UTMGEO3D_API Dms dms_from_degrees(double degrees);
// Grads from DMS as typed: the angle takes the sign of the degrees, or of
// `minus` when they are 0.
[[nodiscard]] UTMGEO3D_API double grads_from_dms(const Dms& dms);
// Degrees from DMS, summed before any division by 0.9, so that 90 degrees
// typed is 90.
[[nodiscard]] UTMGEO3D_API double degrees_from_dms(const Dms& dms);

}  // namespace utmgeo3d

#endif  // UTMGEO3D_ANGLES_H_
