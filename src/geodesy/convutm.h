// UTM meridian convergence: the angle at a point from grid north to true
// north, for the closed formulas of geoutm.
#ifndef UTMGEO3D_GEODESY_CONVUTM_H_
#define UTMGEO3D_GEODESY_CONVUTM_H_

namespace geodesy {

struct Comob;

// Inputs: `lon`, `lat` in grads (positive east, north). Returns the
// convergence in grads, positive east of the central meridian in the
// northern hemisphere (grid north then lies west of true north), in the
// zone of `block`. Reads `zone`, `pi`, `ep2` of `block`. NaN passes
// through.
double convutm(const Comob& block, double lon, double lat);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_CONVUTM_H_
