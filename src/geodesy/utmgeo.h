// UTM to geographic: the inverse of geoutm in the zone of `comob`.
#ifndef UTMGEO3D_GEODESY_UTMGEO_H_
#define UTMGEO3D_GEODESY_UTMGEO_H_

#include <cstdint>

namespace geodesy {

struct Comob;

// Inputs: `xutm` easting and `yutm` northing in metres, `hemi` +1 north or
// -1 south (any value other than +1 takes the false northing off). Outputs:
// `lon`, `lat` in grads; the longitude difference folds into -100..+100
// grads. A point at a pole gives the latitude 100 * `hemi`. Reads `zone`,
// `pi`, `rpolar`, `ep2`, `k0` of `comob`. NaN passes through.
void utmgeo(double xutm, double yutm, double& lon, double& lat,
            std::int32_t hemi);
// The same in the zone of `block`.
void utmgeo(const Comob& block, double xutm, double yutm, double& lon,
            double& lat, std::int32_t hemi);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_UTMGEO_H_
