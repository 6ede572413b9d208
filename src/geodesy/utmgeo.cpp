// UTM to geographic in closed form, the inverse of geoutm: a first latitude
// phi1 from the northing (10 000 km taken as a quarter meridian), the
// meridian arc at phi1, one second-order correction z on each coordinate,
// an inverse transverse Mercator step on the sphere, and one closing
// correction F of the latitude. No iteration.
//
// Glossary, code name -> symbol:
//   g              G = pi / 200, radians per grad
//   lambda0        central meridian lambda0 (radians)
//   y, yp          distance from the equator y and y' = y / k0
//   phi1           first latitude estimate phi1; c1 = cos phi1
//   eta2           eta^2 = e'^2 cos^2 phi1
//   nu             nu, prime-vertical radius of curvature at phi1
//   d              northing left over after the meridian arc at phi1
//   a              easting offset in units of nu (a)
//   z              z = eta^2 a^2, the second-order correction
//   b              latitude difference along the meridian on the sphere
//   xi             xi, the spherical easting
//   eta, ceta      eta = phi1 + b, latitude of the foot of the point on the
//                  central meridian, on the sphere; ceta = cos eta
//   e, u, v        exp xi; u = e^2 - 1 and v = 2e, so u / v = sinh xi
//   dlambda        longitude difference dlambda
//   t              tan eta, as sin eta / cos eta
//   tau            spherical latitude tau
//   w, f           w = -1.5 e'^2 sin phi1 (tau - phi1); F = 1 + eta^2 + w c1
//   phi            latitude phi (radians)
#include "geodesy/utmgeo.h"

#include <cmath>

#include "geodesy/arcme.h"
#include "geodesy/comob.h"

namespace geodesy {

namespace {

// How far past the pole, in metres along the meridian, the foot latitude eta
// may lie and still count as the pole itself. A point at a pole gives eta =
// pi/2 up to the rounding of the northing, and eta just past pi/2 makes tan
// eta a huge negative number: the formulas would then put the point near the
// other pole. The northing of a pole is shown to 0.0001 m, so 1 mm covers
// every rounding of it; a northing farther past the pole is kept as the
// formulas give it.
constexpr double kPoleReach = 0.001;

}  // namespace

void utmgeo(const Comob& block, double xutm, double yutm, double& lon,
            double& lat, std::int32_t hemi) {
  const double g = block.pi / kGradsPerHalfTurn;
  const double lambda0 = central_meridian_grads(block.zone) * g;
  const double y = hemi == 1 ? yutm : kFalseNorthing - yutm;
  const double yp = y / block.k0;
  const double phi1 = (yp * block.pi) * kQuarterMeridianFactor;
  const double c1 = std::cos(phi1);
  const double eta2 = block.ep2 * c1 * c1;
  const double nu = block.rpolar / std::sqrt(eta2 + 1.0);
  const double d = yp - arcme(block, phi1);
  const double a = ((xutm - kFalseEasting) / block.k0) / nu;
  const double z = eta2 * a * a;
  const double b = (d / nu) * (1.0 - z / 2.0);
  const double xi = (1.0 - z / 6.0) * a;
  const double eta = phi1 + b;
  const double e = std::exp(xi);
  const double u = e * e - 1.0;
  const double v = e + e;
  const double ceta = std::cos(eta);
  const double dlambda = std::atan(u / (ceta * v));
  const double t = std::sin(eta) / ceta;
  const double tau = std::atan(std::cos(dlambda) * t);
  const double w = std::sin(phi1) * (-1.5) * block.ep2 * (tau - phi1);
  const double f = c1 * w + (eta2 + 1.0);
  const double phi = (tau - phi1) * f + phi1;
  lon = (dlambda + lambda0) / g;
  // pi/2 as a double lies below the true pi/2 and the next double above it,
  // so eta > pi/2 holds exactly when cos eta < 0, when t and with it the
  // latitude change sign.
  const double half_pi = block.pi / 2.0;
  const bool past_pole =
      eta > half_pi && eta - half_pi <= kPoleReach / block.rpolar;
  lat = past_pole ? 100.0 * static_cast<double>(hemi)
                  : (phi / g) * static_cast<double>(hemi);
}

void utmgeo(double xutm, double yutm, double& lon, double& lat,
            std::int32_t hemi) {
  utmgeo(comob, xutm, yutm, lon, lat, hemi);
}

}  // namespace geodesy
