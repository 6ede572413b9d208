// Geographic to geocentric, the closed form: the point lies at height h on
// the ellipsoid normal at latitude phi, whose foot is at distance nu cos phi
// from the polar axis and nu (1 - e^2) sin phi from the equator plane.
//
// Glossary, code name -> symbol:
//   phi, lambda    latitude phi and longitude lambda (radians)
//   cphi, sphi     cos phi, sin phi
//   clambda        cos lambda; slambda sin lambda
//   nu             nu, prime-vertical radius of curvature
//   alt            ellipsoidal height h
//   nu / (ep2 + 1) nu (1 - e^2)
#include "geodesy/geocentr.h"

#include <cmath>

#include "geodesy/comob.h"

namespace geodesy {

void geocentr(const Comob& block, double lon, double lat, double alt, double& x,
              double& y, double& z) {
  // Multiplication first, then the division by 200.
  const double phi = (lat * block.pi) / kGradsPerHalfTurn;
  const double lambda = (lon * block.pi) / kGradsPerHalfTurn;
  const double cphi = std::cos(phi);
  const double sphi = std::sin(phi);
  const double clambda = std::cos(lambda);
  const double slambda = std::sin(lambda);
  const double nu = block.rpolar / std::sqrt(block.ep2 * cphi * cphi + 1.0);
  x = (alt + nu) * cphi * clambda;
  y = (alt + nu) * cphi * slambda;
  z = (nu / (block.ep2 + 1.0) + alt) * sphi;
}

void geocentr(double lon, double lat, double alt, double& x, double& y,
              double& z) {
  geocentr(comob, lon, lat, alt, x, y, z);
}

}  // namespace geodesy
