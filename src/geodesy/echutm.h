// UTM point scale factor: grid distance over ellipsoid distance at a point.
#ifndef UTMGEO3D_GEODESY_ECHUTM_H_
#define UTMGEO3D_GEODESY_ECHUTM_H_

namespace geodesy {

struct Comob;

// Point scale factor at easting `xutm` and northing `yutm` (metres). The
// northing is taken as the distance from the equator: a southern northing
// must have its false northing taken off by the caller. Reads `pi`,
// `rpolar`, `ep2`, `k0` of `comob`. NaN passes through.
double echutm(double xutm, double yutm);
// The same with the ellipsoid and k0 of `block`.
double echutm(const Comob& block, double xutm, double yutm);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_ECHUTM_H_
