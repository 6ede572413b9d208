// Geographic to UTM: projects longitude and latitude into the zone of
// `comob`.
#ifndef UTMGEO3D_GEODESY_GEOUTM_H_
#define UTMGEO3D_GEODESY_GEOUTM_H_

namespace geodesy {

struct Comob;

// Inputs: `lon`, `lat` in grads (positive east, north). Outputs: `xutm`
// easting and `yutm` northing in metres, in the zone `comob.zone` whatever
// the longitude; 10 000 000 m false northing when `lat` < 0 (not for -0).
// Reads `zone`, `pi`, `rpolar`, `ep2`, `k0` of `comob`. Nothing is
// validated: NaN and infinities pass through.
void geoutm(double lon, double lat, double& xutm, double& yutm);
// The same in the zone of `block`.
void geoutm(const Comob& block, double lon, double lat, double& xutm,
            double& yutm);
// The same without the false northing, whatever the sign of the latitude:
// the northing is the scaled distance from the equator, negative south of
// it. For a caller that fixes the hemisphere itself.
void geoutm_from_equator(const Comob& block, double lon, double lat,
                         double& xutm, double& yutm);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_GEOUTM_H_
