// Meridian arc c * integral from 0 to phi of (1 + e'^2 cos^2 t)^(-3/2) dt.
// The integrand is expanded by the binomial series cut after the term in
// e'^8, and each power of cos is integrated in closed form by the reduction
// formula for the integral of cos^n, so there is no quadrature and no
// iteration. The omitted e'^10 term is below 0.1 mm at every latitude.
//
// Glossary, code name -> symbol:
//   phi            latitude phi (radians)
//   alpha1..4      binomial coefficients times powers of e'^2: 3/4 e'^2,
//                  15/16 e'^4, 35/64 e'^6, 315/512 e'^8
//   m              cos phi sin phi (half of sin 2 phi)
//   k              cos^2 phi
//   j2, j4         2 * integral of cos^2, cos^4 from 0 to phi
//   j6, j8         4 * integral of cos^6, cos^8 from 0 to phi
//   s              the arc S, metres
#include "geodesy/arcme.h"

#include <cmath>

#include "geodesy/comob.h"

namespace geodesy {

double arcme(const Comob& block, double phi) {
  const double ep2 = block.ep2;
  const double ep4 = ep2 * ep2;
  const double ep6 = ep4 * ep2;
  const double ep8 = ep4 * ep4;
  // Each coefficient: the power times the numerator, then the division.
  const double alpha1 = ep2 * 3.0 / 4.0;
  const double alpha2 = ep4 * 15.0 / 16.0;
  const double alpha3 = ep6 * 35.0 / 64.0;
  const double alpha4 = ep8 * 315.0 / 512.0;
  const double m = std::cos(phi) * std::sin(phi);
  const double k = std::cos(phi) * std::cos(phi);
  const double j2 = phi + m;
  const double j4 = (3.0 * j2 + 2.0 * m * k) / 4.0;
  const double j6 = (5.0 * j4 + 2.0 * m * (k * k)) / 3.0;
  const double j8 = (7.0 * j6 + 4.0 * m * (k * k * k)) / 8.0;
  // Summed from left to right, multiplied by c last.
  const double s =
      (phi - alpha1 * j2 + alpha2 * j4 - alpha3 * j6 + alpha4 * j8) *
      block.rpolar;
  return s;
}

double arcme(double phi) { return arcme(comob, phi); }

}  // namespace geodesy
