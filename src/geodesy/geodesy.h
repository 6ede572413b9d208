// The geodetic computations on WGS 84 and UTM: the parameter block and the
// routines that convert between geographic, UTM and geocentric coordinates.
// Angles in grads at every interface (radians for arcme), lengths in metres.
#ifndef UTMGEO3D_GEODESY_GEODESY_H_
#define UTMGEO3D_GEODESY_GEODESY_H_

#include "geodesy/arcme.h"     // IWYU pragma: export
#include "geodesy/centrgeo.h"  // IWYU pragma: export
#include "geodesy/comob.h"     // IWYU pragma: export
#include "geodesy/convutm.h"   // IWYU pragma: export
#include "geodesy/echutm.h"    // IWYU pragma: export
#include "geodesy/geocentr.h"  // IWYU pragma: export
#include "geodesy/geoutm.h"    // IWYU pragma: export
#include "geodesy/utmgeo.h"    // IWYU pragma: export

#endif  // UTMGEO3D_GEODESY_GEODESY_H_
