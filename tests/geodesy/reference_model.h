// An independent reference for the geodetic routines, written from the
// mathematics in extended precision (long double) and used only by the
// tests: the transverse Mercator projection by Krueger's series in the third
// flattening n to order n^6 (truncation below a nanometre), the meridian arc
// by numerical quadrature, the geographic to geocentric formula, and an
// iterative geocentric to geographic inverse. It shares no code and no
// intermediate quantity with the routines under test, only the ellipsoid
// (c and e'^2 of the parameter block, so that both sides work on exactly
// the same figure). Angles are in radians, lengths in metres.
#ifndef UTMGEO3D_TESTS_GEODESY_REFERENCE_MODEL_H_
#define UTMGEO3D_TESTS_GEODESY_REFERENCE_MODEL_H_

#include <array>
#include <cmath>
#include <cstddef>

namespace reference {

using Real = long double;

inline constexpr Real kPi = 3.141592653589793238462643383279502884L;

// The ellipsoid, from the polar radius of curvature c and e'^2.
struct Ellipsoid {
  Real c;    // a^2 / b
  Real ep2;  // second eccentricity squared
  Real a;    // semi-major axis
  Real b;    // semi-minor axis
  Real e2;   // first eccentricity squared
  Real e;    // first eccentricity
  Real n;    // third flattening (a - b) / (a + b)
};

inline Ellipsoid make_ellipsoid(Real c, Real ep2) {
  Ellipsoid el{};
  el.c = c;
  el.ep2 = ep2;
  el.a = c / std::sqrt(1 + ep2);
  el.b = el.a * el.a / c;
  el.e2 = ep2 / (1 + ep2);
  el.e = std::sqrt(el.e2);
  el.n = (el.a - el.b) / (el.a + el.b);
  return el;
}

// Meridian radius of curvature rho and prime-vertical radius nu at phi.
inline Real rho(const Ellipsoid& el, Real phi) {
  const Real w = std::sqrt(1 - el.e2 * std::sin(phi) * std::sin(phi));
  return el.a * (1 - el.e2) / (w * w * w);
}
inline Real nu(const Ellipsoid& el, Real phi) {
  return el.a / std::sqrt(1 - el.e2 * std::sin(phi) * std::sin(phi));
}

// Meridian arc from the equator to phi: the integral of rho, by composite
// Gauss-Legendre quadrature (5 nodes on each of `panels` sub-intervals).
inline Real meridian_arc_quadrature(const Ellipsoid& el, Real phi,
                                    int panels = 400) {
  static constexpr std::array<Real, 5> kNode = {
      0.0L, 0.538469310105683091036314420700208805L,
      -0.538469310105683091036314420700208805L,
      0.906179845938663992797626878299392965L,
      -0.906179845938663992797626878299392965L};
  static constexpr std::array<Real, 5> kWeight = {
      0.568888888888888888888888888888888889L,
      0.478628670499366468030644598070647587L,
      0.478628670499366468030644598070647587L,
      0.236926885056189087514264040719917363L,
      0.236926885056189087514264040719917363L};
  const Real h = phi / static_cast<Real>(panels);
  Real sum = 0;
  for (int i = 0; i < panels; ++i) {
    const Real mid = h * (static_cast<Real>(i) + 0.5L);
    for (std::size_t j = 0; j < kNode.size(); ++j) {
      const Real t = mid + 0.5L * h * kNode[j];
      const Real ct = std::cos(t);
      // c (1 + e'^2 cos^2 t)^(-3/2), which equals rho(t).
      const Real q = 1 + el.ep2 * ct * ct;
      sum += kWeight[j] * el.c / (q * std::sqrt(q));
    }
  }
  return 0.5L * h * sum;
}

// Krueger's series: rectifying radius A and the coefficients alpha_j
// (conformal to rectifying, forward) and beta_j (the inverse), j = 1..6.
struct Krueger {
  Real big_a;
  std::array<Real, 7> alpha;  // alpha[1..6]
  std::array<Real, 7> beta;   // beta[1..6]
};

inline Krueger make_krueger(const Ellipsoid& el) {
  const Real n = el.n;
  const Real n2 = n * n;
  const Real n3 = n2 * n;
  const Real n4 = n3 * n;
  const Real n5 = n4 * n;
  const Real n6 = n5 * n;
  Krueger k{};
  k.big_a = el.a / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256);
  k.alpha[1] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 -
               127 * n5 / 288 + 7891 * n6 / 37800;
  k.alpha[2] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 -
               1983433 * n6 / 1935360;
  k.alpha[3] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 +
               167603 * n6 / 181440;
  k.alpha[4] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
  k.alpha[5] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
  k.alpha[6] = 212378941 * n6 / 319334400;
  k.beta[1] = n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 +
              96199 * n6 / 604800;
  k.beta[2] = n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 -
              1118711 * n6 / 3870720;
  k.beta[3] =
      17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720;
  k.beta[4] = 4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600;
  k.beta[5] = 4583 * n5 / 161280 - 108847 * n6 / 3991680;
  k.beta[6] = 20648693 * n6 / 638668800;
  return k;
}

// Isometric latitude psi of the ellipsoid at phi.
inline Real isometric(const Ellipsoid& el, Real phi) {
  const Real s = std::sin(phi);
  return std::atanh(s) - el.e * std::atanh(el.e * s);
}

// Latitude from the isometric latitude, by fixed-point iteration on
// tan phi = sinh(psi + e artanh(e sin phi)); contracts by about e^2 a step.
inline Real latitude_from_isometric(const Ellipsoid& el, Real psi) {
  Real phi = std::atan(std::sinh(psi));
  for (int i = 0; i < 60; ++i) {
    const Real next =
        std::atan(std::sinh(psi + el.e * std::atanh(el.e * std::sin(phi))));
    if (next == phi) {
      break;
    }
    phi = next;
  }
  return phi;
}

// Transverse Mercator, unscaled and without false values: (x, y) in metres
// on a projection with scale 1 on the central meridian, dlambda the
// longitude from that meridian.
struct Plane {
  Real x;
  Real y;
};

inline Plane tm_forward(const Ellipsoid& el, const Krueger& k, Real phi,
                        Real dlambda) {
  // Gauss-Schreiber: conformal sphere, then spherical transverse Mercator.
  const Real taup = std::sinh(isometric(el, phi));
  const Real cl = std::cos(dlambda);
  const Real xip = std::atan2(taup, cl);
  const Real etap = std::asinh(std::sin(dlambda) / std::hypot(taup, cl));
  Real xi = xip;
  Real eta = etap;
  for (int j = 1; j <= 6; ++j) {
    const Real jj = static_cast<Real>(2 * j);
    xi += k.alpha[static_cast<std::size_t>(j)] * std::sin(jj * xip) *
          std::cosh(jj * etap);
    eta += k.alpha[static_cast<std::size_t>(j)] * std::cos(jj * xip) *
           std::sinh(jj * etap);
  }
  return {k.big_a * eta, k.big_a * xi};
}

// Point scale of that projection at (phi, dlambda): the image of a short
// stretch of meridian over its length on the ellipsoid. The projection is
// conformal, so the scale is the same in every direction there.
inline Real point_scale(const Ellipsoid& el, const Krueger& k, Real phi,
                        Real dlambda) {
  const Real h = 1e-6L;
  const Plane n = tm_forward(el, k, phi + h, dlambda);
  const Plane s = tm_forward(el, k, phi - h, dlambda);
  return std::hypot(n.x - s.x, n.y - s.y) / (2 * h) / rho(el, phi);
}

struct Geographic {
  Real phi;
  Real dlambda;
};

inline Geographic tm_inverse(const Ellipsoid& el, const Krueger& k, Plane p) {
  const Real xi = p.y / k.big_a;
  const Real eta = p.x / k.big_a;
  Real xip = xi;
  Real etap = eta;
  for (int j = 1; j <= 6; ++j) {
    const Real jj = static_cast<Real>(2 * j);
    xip -= k.beta[static_cast<std::size_t>(j)] * std::sin(jj * xi) *
           std::cosh(jj * eta);
    etap -= k.beta[static_cast<std::size_t>(j)] * std::cos(jj * xi) *
            std::sinh(jj * eta);
  }
  // Back from the sphere: conformal latitude chi with tan chi = taup.
  const Real taup = std::sin(xip) / std::hypot(std::sinh(etap), std::cos(xip));
  const Real dlambda = std::atan2(std::sinh(etap), std::cos(xip));
  return {latitude_from_isometric(el, std::asinh(taup)), dlambda};
}

// Geographic to geocentric, the closed formula.
struct Cartesian {
  Real x;
  Real y;
  Real z;
};

inline Cartesian geocentric(const Ellipsoid& el, Real phi, Real lambda,
                            Real h) {
  const Real v = nu(el, phi);
  return {(v + h) * std::cos(phi) * std::cos(lambda),
          (v + h) * std::cos(phi) * std::sin(lambda),
          (v * (1 - el.e2) + h) * std::sin(phi)};
}

struct Geodetic {
  Real phi;
  Real lambda;
  Real h;
};

// Geocentric to geographic, exact to the working precision: fixed-point
// iteration on tan phi = (Z + e^2 nu sin phi) / p, which contracts for
// points outside the evolute, then the height as the distance to the
// tangent plane at the foot of the normal.
inline Geodetic geodetic(const Ellipsoid& el, Cartesian c) {
  const Real p = std::hypot(c.x, c.y);
  Real phi = std::atan2(c.z, p * (1 - el.e2));
  for (int i = 0; i < 200; ++i) {
    const Real next = std::atan2(c.z + el.e2 * nu(el, phi) * std::sin(phi), p);
    if (std::fabs(next - phi) < 1e-19L) {
      phi = next;
      break;
    }
    phi = next;
  }
  const Real s = std::sin(phi);
  const Real h =
      p * std::cos(phi) + c.z * s - el.a * std::sqrt(1 - el.e2 * s * s);
  return {phi, std::atan2(c.y, c.x), h};
}

}  // namespace reference

#endif  // UTMGEO3D_TESTS_GEODESY_REFERENCE_MODEL_H_
