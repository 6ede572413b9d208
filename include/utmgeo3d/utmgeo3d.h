// The utmgeo3d library: survey stations on WGS 84 between UTM, geographic
// (grads, degrees, DMS) and geocentric coordinates, one at a time or in
// batches, with the numbers of the utmgeo3d program bit for bit.
#ifndef UTMGEO3D_UTMGEO3D_H_
#define UTMGEO3D_UTMGEO3D_H_

#include "utmgeo3d/angles.h"     // IWYU pragma: export
#include "utmgeo3d/batch.h"      // IWYU pragma: export
#include "utmgeo3d/converter.h"  // IWYU pragma: export
#include "utmgeo3d/mgrs.h"       // IWYU pragma: export
#include "utmgeo3d/types.h"      // IWYU pragma: export
#include "utmgeo3d/version.h"    // IWYU pragma: export

#endif  // UTMGEO3D_UTMGEO3D_H_
