// Meridian arc: distance along the meridian from the equator to a latitude.
#ifndef UTMGEO3D_GEODESY_ARCME_H_
#define UTMGEO3D_GEODESY_ARCME_H_

namespace geodesy {

struct Comob;

// Meridian arc from the equator to latitude `phi` (radians, negative south),
// in metres, not scaled by k0; negative for negative `phi`. Reads `rpolar`
// and `ep2` of `comob`. NaN or infinite `phi` gives NaN.
double arcme(double phi);
// The same with the ellipsoid of `block`.
double arcme(const Comob& block, double phi);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_ARCME_H_
