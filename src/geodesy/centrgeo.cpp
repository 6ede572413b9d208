// Geocentric to geographic by Bowring's closed formula, evaluated once
// without iteration: the parametric latitude theta from the ratio of Z to
// the distance p from the polar axis, one correction of numerator and
// denominator by the evolute of the meridian ellipse, the latitude from
// their ratio, and the height as p / cos phi - nu.
//
// Close to the polar axis cos phi vanishes and p / cos phi - nu loses
// accuracy (millimetres at 1 m from the axis, a height of -c on the axis
// itself). There the height is taken instead as the distance from the
// point to the tangent plane at the foot of its normal,
//   h = p cos phi + Z sin phi - a^2 / nu,
// which holds for any point on the normal at latitude phi: with p = (nu + h)
// cos phi and Z = (nu (1 - e^2) + h) sin phi the first two terms add to
// nu (1 - e^2 sin^2 phi) + h = a^2 / nu + h. Its derivative in phi is zero
// at the right latitude, so the rounding of phi does not reach the height.
//
// Glossary, code name -> symbol:
//   a, b           semi-major and semi-minor axes, from c and e'^2
//   p              distance from the polar axis
//   theta          parametric latitude theta: tan theta = a Z / (b p)
//   lambda         longitude lambda (radians)
//   stheta         sin theta; ctheta cos theta
//   n, m           numerator and denominator of tan phi: Z + e'^2 b sin^3
//                  theta and p - e^2 a cos^3 theta, e^2 = e'^2 / (1 + e'^2)
//   phi            latitude phi (radians); cphi cos phi
//   nu             nu, prime-vertical radius of curvature
#include "geodesy/centrgeo.h"

#include <cmath>

#include "geodesy/comob.h"

namespace geodesy {

namespace {

// Distance from the polar axis, in metres, below which the height is taken
// by the tangent-plane form. Near the axis p / cos phi - nu loses about
// 0.004 m / p (p in metres) to the last bit of phi: 4 mm at 1 m, 0.04 mm at
// 100 m, 0.005 mm at 1000 m, for every height from the deepest trench to
// 1000 km. From 1000 m on that is twenty times below the 0.1 mm asked of a
// station's height, so the formula is kept there; inside, the tangent-plane
// form is good to a few nanometres at any distance.
constexpr double kAxisReach = 1000.0;

}  // namespace

void centrgeo(const Comob& block, double x, double y, double z, double& lon,
              double& lat, double& alt) {
  const double a = block.rpolar / std::sqrt(block.ep2 + 1.0);
  const double b = a * a / block.rpolar;
  const double p = std::sqrt(x * x + y * y);
  const double theta = std::atan2(z * a, b * p);
  const double lambda = std::atan2(y, x);
  const double stheta = std::sin(theta);
  const double ctheta = std::cos(theta);
  const double n = z + block.ep2 * b * stheta * stheta * stheta;
  const double m =
      p - (block.ep2 * a * ctheta * ctheta * ctheta) / (block.ep2 + 1.0);
  const double phi = std::atan2(n, m);
  const double cphi = std::cos(phi);
  const double nu = block.rpolar / std::sqrt(block.ep2 * cphi * cphi + 1.0);
  // Multiplication first, then the division by pi.
  lat = (phi * kGradsPerHalfTurn) / block.pi;
  lon = (lambda * kGradsPerHalfTurn) / block.pi;
  if (p == 0.0 && !std::isnan(z)) {
    // On the axis: the pole of Z's side (the north one for Z = 0), where the
    // normal is the axis itself.
    lat = z < 0.0 ? -100.0 : 100.0;
    alt = std::fabs(z) - b;
  } else if (p < kAxisReach && m >= 0.0) {
    // Near the axis and outside the evolute: m < 0 only deep inside the
    // ellipsoid, where the result is left as the formula gives it.
    alt = p * cphi + z * std::sin(phi) - a * a / nu;
  } else {
    alt = p / cphi - nu;
  }
}

void centrgeo(double x, double y, double z, double& lon, double& lat,
              double& alt) {
  centrgeo(comob, x, y, z, lon, lat, alt);
}

}  // namespace geodesy
