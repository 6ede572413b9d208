// UTM point scale factor, k0 (1 + d^2 / (2 rho nu k0^2) + 0.0000255 (d /
// 1000 km)^4), with d the distance from the central meridian and rho, nu
// the radii of curvature at a latitude estimated from the northing (10 000
// km taken as a quarter meridian). Since rho nu = c^2 / (1 + e'^2 cos^2)^2,
// 1 / sqrt(rho nu) is (1 + e'^2 cos^2) / c.
//
// Glossary, code name -> symbol:
//   n              northing in kilometres
//   phie           latitude estimate phi_e (radians)
//   q              e'^2 cos phi_e
//   g              1 / (sqrt(rho nu) k0), per 1000 km
//   r              R = g^2 / 2
//   x              d in units of 1000 km; x2 = x^2
#include "geodesy/echutm.h"

#include <cmath>

#include "geodesy/comob.h"

namespace geodesy {

double echutm(const Comob& block, double xutm, double yutm) {
  const double n = yutm / 1000.0;
  const double phie = (((block.pi * n) / 2.0) / block.k0) * 0.0001;
  const double q = std::cos(phie) * block.ep2;
  const double g =
      (((std::cos(phie) * q + 1.0) / block.rpolar) / block.k0) * 1000000.0;
  const double r = g * g * 0.5;
  const double x = (xutm - kFalseEasting) * 0.000001;
  const double x2 = x * x;
  return ((r * x2 + 1.0) + x2 * x2 * 0.0000255) * block.k0;
}

double echutm(double xutm, double yutm) { return echutm(comob, xutm, yutm); }

}  // namespace geodesy
