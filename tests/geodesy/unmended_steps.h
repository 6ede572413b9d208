// The latitude of utmgeo and the results of centrgeo as their plain steps
// give them, without the handling of the poles and of the polar axis. The
// tests use them to show that those cases change only the points they are
// meant for and leave every other result bit for bit as it was.
#ifndef UTMGEO3D_TESTS_GEODESY_UNMENDED_STEPS_H_
#define UTMGEO3D_TESTS_GEODESY_UNMENDED_STEPS_H_

#include <cmath>
#include <cstdint>

#include "geodesy/arcme.h"
#include "geodesy/comob.h"

namespace unmended {

inline double utmgeo_latitude(double xutm, double yutm, std::int32_t hemi) {
  const geodesy::Comob& c = geodesy::comob;
  const double g = c.pi / 200.0;
  const double y = hemi == 1 ? yutm : 10000000.0 - yutm;
  const double yp = y / c.k0;
  const double phi1 = (yp * c.pi) * 0.00000005;
  const double c1 = std::cos(phi1);
  const double eta2 = c.ep2 * c1 * c1;
  const double nu = c.rpolar / std::sqrt(eta2 + 1.0);
  const double d = yp - geodesy::arcme(phi1);
  const double a = ((xutm - 500000.0) / c.k0) / nu;
  const double z = eta2 * a * a;
  const double b = (d / nu) * (1.0 - z / 2.0);
  const double xi = (1.0 - z / 6.0) * a;
  const double eta = phi1 + b;
  const double e = std::exp(xi);
  const double u = e * e - 1.0;
  const double v = e + e;
  const double dlambda = std::atan(u / (std::cos(eta) * v));
  const double t = std::sin(eta) / std::cos(eta);
  const double tau = std::atan(std::cos(dlambda) * t);
  const double w = std::sin(phi1) * (-1.5) * c.ep2 * (tau - phi1);
  const double f = std::cos(phi1) * w + (eta2 + 1.0);
  const double phi = (tau - phi1) * f + phi1;
  return (phi / g) * static_cast<double>(hemi);
}

struct Geographic {
  double lon;
  double lat;
  double alt;
};

inline Geographic centrgeo(double x, double y, double z) {
  const geodesy::Comob& c = geodesy::comob;
  const double a = c.rpolar / std::sqrt(c.ep2 + 1.0);
  const double b = a * a / c.rpolar;
  const double p = std::sqrt(x * x + y * y);
  const double theta = std::atan2(z * a, b * p);
  const double lambda = std::atan2(y, x);
  const double st = std::sin(theta);
  const double ct = std::cos(theta);
  const double n = z + c.ep2 * b * st * st * st;
  const double m = p - (c.ep2 * a * ct * ct * ct) / (c.ep2 + 1.0);
  const double phi = std::atan2(n, m);
  const double cphi = std::cos(phi);
  const double nu = c.rpolar / std::sqrt(c.ep2 * cphi * cphi + 1.0);
  return {(lambda * 200.0) / c.pi, (phi * 200.0) / c.pi, p / cphi - nu};
}

}  // namespace unmended

#endif  // UTMGEO3D_TESTS_GEODESY_UNMENDED_STEPS_H_
