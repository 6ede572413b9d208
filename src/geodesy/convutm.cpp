// Meridian convergence in the closed form of geoutm: on the sphere it is
// exactly atan(tan dlambda sin phi); the ellipsoid adds, to the third order
// in the longitude difference, dlambda^3 sin phi cos^2 phi eta^2 (1 + 2/3
// eta^2) with eta^2 = e'^2 cos^2 phi (the series of the convergence is
// dlambda sin phi (1 + dlambda^2 cos^2 phi / 3 (1 + 3 eta^2 + 2 eta^4) +
// ...), whose spherical part the arc tangent holds whole). The terms left
// out are of the fifth order times eta^2: tests/geodesy measures them.
//
// Glossary, code name -> symbol:
//   lambda0g       central meridian lambda0 in grads: (6 zone - 183) / 0.9
//   g              G = pi / 200, radians per grad
//   lambda, phi    longitude lambda and latitude phi (radians)
//   dlambda        longitude difference dlambda = lambda - lambda0
//   sphi, cphi     sin phi, cos phi
//   eta2           eta^2 = e'^2 cos^2 phi
//   sphere         the convergence on the sphere, atan2 so that it goes on
//                  past 100 grads from the central meridian
//   ellipsoid      the third-order term of the ellipsoid
#include "geodesy/convutm.h"

#include <cmath>

#include "geodesy/comob.h"

namespace geodesy {

double convutm(const Comob& block, double lon, double lat) {
  const double lambda0g = central_meridian_grads(block.zone);
  const double g = block.pi / kGradsPerHalfTurn;
  const double lambda = lon * g;
  const double phi = lat * g;
  const double lambda0 = lambda0g * g;
  const double dlambda = lambda - lambda0;
  const double sphi = std::sin(phi);
  const double cphi = std::cos(phi);
  const double eta2 = block.ep2 * cphi * cphi;
  const double sphere = std::atan2(std::sin(dlambda) * sphi, std::cos(dlambda));
  const double ellipsoid = dlambda * dlambda * dlambda * sphi * cphi * cphi *
                           eta2 * (1.0 + eta2 * 2.0 / 3.0);
  return (sphere + ellipsoid) / g;
}

}  // namespace geodesy
