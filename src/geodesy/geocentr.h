// Geographic to geocentric: longitude, latitude and ellipsoidal height to X,
// Y, Z (origin at the centre, Z towards the north pole, X through longitude
// 0 on the equator, Y through 100 grads east).
#ifndef UTMGEO3D_GEODESY_GEOCENTR_H_
#define UTMGEO3D_GEODESY_GEOCENTR_H_

namespace geodesy {

struct Comob;

// Inputs: `lon`, `lat` in grads, `alt` ellipsoidal height in metres.
// Outputs: `x`, `y`, `z` in metres. Reads `pi`, `rpolar`, `ep2` of `comob`.
// Nothing is validated: NaN and infinities pass through.
void geocentr(double lon, double lat, double alt, double& x, double& y,
              double& z);
// The same with the ellipsoid of `block`.
void geocentr(const Comob& block, double lon, double lat, double alt, double& x,
              double& y, double& z);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_GEOCENTR_H_
