// Geographic to UTM in closed form: a transverse Mercator projection of the
// point on a sphere (the inverse hyperbolic tangent of cos phi sin dlambda
// across, a latitude difference along), scaled by the prime-vertical radius
// of curvature of the ellipsoid, with one second-order correction zeta, plus
// the meridian arc. No iteration, no series in the longitude difference.
//
// Glossary, code name -> symbol:
//   lambda0g       central meridian lambda0 in grads: (6 zone - 183) / 0.9
//   g              G = pi / 200, radians per grad
//   lambda, phi    longitude lambda and latitude phi (radians)
//   lambda0        central meridian lambda0 (radians)
//   cphi           cos phi
//   dlambda        longitude difference dlambda = lambda - lambda0
//   a              A = cos phi sin dlambda
//   xi             xi = artanh A, the spherical easting
//   cc             cos dlambda cos phi
//   eta            eta, the spherical latitude difference along the meridian
//   nu             nu, prime-vertical radius of curvature
//   zeta           zeta = e'^2 (cos phi xi)^2, the second-order correction
//   xp, yp         x', y' before scaling by k0
#include "geodesy/geoutm.h"

#include <cmath>

#include "geodesy/arcme.h"
#include "geodesy/comob.h"

namespace geodesy {

void geoutm_from_equator(const Comob& block, double lon, double lat,
                         double& xutm, double& yutm) {
  const double lambda0g = central_meridian_grads(block.zone);
  const double g = block.pi / kGradsPerHalfTurn;
  const double lambda = lon * g;
  const double phi = lat * g;
  const double lambda0 = lambda0g * g;
  const double cphi = std::cos(phi);
  const double dlambda = lambda - lambda0;
  const double a = std::sin(dlambda) * cphi;
  // The quotient is rounded to a double before the logarithm.
  const double quotient = (a + 1.0) / (1.0 - a);
  const double xi = 0.5 * std::log(quotient);
  const double cc = std::cos(dlambda) * cphi;
  // atan2 rather than atan(tan phi / cos dlambda): beyond 100 grads from the
  // central meridian cc is negative and the angle goes on past pi/2.
  const double eta = std::atan2(std::sin(phi), cc) - phi;
  const double nu = block.rpolar / std::sqrt(block.ep2 * cphi * cphi + 1.0);
  const double zeta = (cphi * xi) * (cphi * xi) * block.ep2;
  const double xp = nu * xi * (1.0 + zeta / 6.0);
  const double yp = nu * eta * (1.0 + zeta / 2.0);
  xutm = block.k0 * xp + kFalseEasting;
  yutm = (arcme(block, phi) + yp) * block.k0;
}

void geoutm(const Comob& block, double lon, double lat, double& xutm,
            double& yutm) {
  geoutm_from_equator(block, lon, lat, xutm, yutm);
  // Strict test on the latitude as passed in: -0 and NaN get no false
  // northing.
  if (lat < 0.0) {
    yutm = yutm + kFalseNorthing;
  }
}

void geoutm(double lon, double lat, double& xutm, double& yutm) {
  geoutm(comob, lon, lat, xutm, yutm);
}

}  // namespace geodesy
