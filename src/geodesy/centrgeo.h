// Geocentric to geographic: X, Y, Z to longitude, latitude and ellipsoidal
// height, the inverse of geocentr.
#ifndef UTMGEO3D_GEODESY_CENTRGEO_H_
#define UTMGEO3D_GEODESY_CENTRGEO_H_

namespace geodesy {

struct Comob;

// Inputs: `x`, `y`, `z` in metres. Outputs: `lon`, `lat` in grads (the
// longitude in -200..+200), `alt` ellipsoidal height in metres. On the polar
// axis the latitude is +100 grads (Z >= 0) or -100 (Z < 0) and the height
// |Z| - b. Reads `pi`, `rpolar`, `ep2` of `comob`. NaN passes through.
void centrgeo(double x, double y, double z, double& lon, double& lat,
              double& alt);
// The same with the ellipsoid of `block`.
void centrgeo(const Comob& block, double x, double y, double z, double& lon,
              double& lat, double& alt);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_CENTRGEO_H_
