// Checks of the test reference itself against known truths, so that the
// accuracy figures measured with it can be trusted.
#include "geodesy/reference_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/comob.h"

namespace {

using reference::Real;

reference::Ellipsoid block_ellipsoid() {
  geodesy::Comob c{};
  geodesy::set_wgs84(c, 31);
  return reference::make_ellipsoid(c.rpolar, c.ep2);
}

Real degrees(Real d) { return d * reference::kPi / 180; }

TEST(ReferenceModel, SemiAxesAndFlatteningAreThoseOfWgs84) {
  const reference::Ellipsoid el = block_ellipsoid();
  EXPECT_NEAR(static_cast<double>(el.a), 6378137.0, 1e-7);
  EXPECT_NEAR(static_cast<double>(el.b), 6356752.314245, 1e-6);
  EXPECT_NEAR(static_cast<double>(el.a / (el.a - el.b)), 298.257223563, 1e-8);
}

TEST(ReferenceModel, QuarterMeridianOfWgs84) {
  // 10 001 965.729 m, from the defining a and 1/f of WGS 84 and from the
  // figure of the parameter block alike.
  const Real a = 6378137.0L;
  const Real b = a * (1 - 1 / 298.257223563L);
  const reference::Ellipsoid wgs84 =
      reference::make_ellipsoid(a * a / b, (a * a - b * b) / (b * b));
  const Real quarter =
      reference::meridian_arc_quadrature(wgs84, reference::kPi / 2);
  EXPECT_NEAR(static_cast<double>(quarter), 10001965.7293127, 1e-7);
  const reference::Ellipsoid el = block_ellipsoid();
  EXPECT_NEAR(static_cast<double>(
                  reference::meridian_arc_quadrature(el, reference::kPi / 2)),
              10001965.729, 0.001);
}

TEST(ReferenceModel, QuadratureHasConverged) {
  const reference::Ellipsoid el = block_ellipsoid();
  for (const Real d : {10.0L, 45.0L, 80.0L, 90.0L}) {
    const Real coarse = reference::meridian_arc_quadrature(el, degrees(d), 50);
    const Real fine = reference::meridian_arc_quadrature(el, degrees(d), 400);
    EXPECT_LT(std::fabs(static_cast<double>(coarse - fine)), 1e-9) << d;
  }
}

TEST(ReferenceModel, SeriesOnTheCentralMeridianIsTheMeridianArc) {
  // On the central meridian the projection reduces to the meridian arc:
  // the series must agree with the quadrature of the arc.
  const reference::Ellipsoid el = block_ellipsoid();
  const reference::Krueger k = reference::make_krueger(el);
  for (Real d = -90; d <= 90; d += 2.5L) {
    const reference::Plane p = reference::tm_forward(el, k, degrees(d), 0);
    EXPECT_NEAR(
        static_cast<double>(p.y),
        static_cast<double>(reference::meridian_arc_quadrature(el, degrees(d))),
        1e-8)
        << d;
    EXPECT_EQ(static_cast<double>(p.x), 0.0);
  }
}

TEST(ReferenceModel, ProjectionIsConformalWithTrueScaleOnTheMeridian) {
  // Equal scale along the meridian and the parallel, and a right angle
  // between their images, at every point of a zone and beyond; scale 1 on
  // the central meridian. A sign slip in either series breaks this.
  const reference::Ellipsoid el = block_ellipsoid();
  const reference::Krueger k = reference::make_krueger(el);
  const Real h = 1e-6L;
  for (Real d = -80; d <= 84; d += 4) {
    for (Real l = -6; l <= 6; l += 1.5L) {
      const Real phi = degrees(d);
      const Real dl = degrees(l);
      const reference::Plane n = reference::tm_forward(el, k, phi + h, dl);
      const reference::Plane s = reference::tm_forward(el, k, phi - h, dl);
      const reference::Plane e = reference::tm_forward(el, k, phi, dl + h);
      const reference::Plane w = reference::tm_forward(el, k, phi, dl - h);
      const Real fx = (n.x - s.x) / (2 * h);
      const Real fy = (n.y - s.y) / (2 * h);
      const Real gx = (e.x - w.x) / (2 * h);
      const Real gy = (e.y - w.y) / (2 * h);
      const Real k_meridian = std::hypot(fx, fy) / reference::rho(el, phi);
      const Real k_parallel =
          std::hypot(gx, gy) / (reference::nu(el, phi) * std::cos(phi));
      const Real cosine =
          (fx * gx + fy * gy) / (std::hypot(fx, fy) * std::hypot(gx, gy));
      SCOPED_TRACE(testing::Message() << "lat " << static_cast<double>(d)
                                      << " dlon " << static_cast<double>(l));
      EXPECT_NEAR(static_cast<double>(k_meridian - k_parallel), 0.0, 1e-11);
      EXPECT_NEAR(static_cast<double>(cosine), 0.0, 1e-11);
      if (l == 0) {
        EXPECT_NEAR(static_cast<double>(k_meridian), 1.0, 1e-11);
      }
    }
  }
}

TEST(ReferenceModel, ProjectionSeriesInvertEachOther) {
  const reference::Ellipsoid el = block_ellipsoid();
  const reference::Krueger k = reference::make_krueger(el);
  for (Real d = -80; d <= 84; d += 2) {
    for (Real l = -3.5L; l <= 3.5L; l += 0.5L) {
      const reference::Plane p =
          reference::tm_forward(el, k, degrees(d), degrees(l));
      const reference::Geographic g = reference::tm_inverse(el, k, p);
      EXPECT_NEAR(static_cast<double>((g.phi - degrees(d)) * el.a), 0.0, 1e-9);
      EXPECT_NEAR(static_cast<double>((g.dlambda - degrees(l)) * el.a), 0.0,
                  1e-9);
    }
  }
}

TEST(ReferenceModel, AgreesWithTheEllipticFunctionMethodFarFromTheMeridian) {
  // The series is exact to nanometres only near enough to the central
  // meridian; the accuracy figures reach 9 degrees from it. Checked as data
  // against a different exact method, Lee's in elliptic functions, as
  // GeographicLib 2.1.2 computes it on the ellipsoid of the parameter block:
  //   TransverseMercatorProj -e 6378136.999999932 0.0033528106647592095
  //                          -k 1 -p 9
  // Over a grid every 2 degrees of latitude and 0.5 degree of longitude out
  // to 9 degrees, and on to 20, the two agree within 6 nm.
  struct Case {
    Real lat;  // degrees
    Real dlon;
    double x;  // metres, scale 1 on the central meridian
    double y;
    double k;  // point scale
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {  0,   9,    1006049.319243418,  0.000000000,     1.012550727468899, "equator, 9 degrees out"},
      { 25,   5.99, 605404.550257757,   2779461.060658891, 1.004527691575828, "a zone-assisted station at the zone's east edge"},
      { 25,   9,    910972.919538911,   2796458.962235425, 1.010261417363751, "largest errors of the routines, 9 degrees out"},
      { 45,   6,    473081.023678622,   5002492.002262204, 1.002751971273446, "mid-latitude, 6 degrees"},
      { 50,   9,    644793.546418114,   5579787.876026851, 1.005108108535044, "50 north, 9 degrees"},
      { 84,   9,    104650.697711307,   9340017.998438431, 1.000133727756207, "84 north, 9 degrees"},
      {-80,   9,    173867.260976590,  -8898617.306078782, 1.000369232468767, "80 south, 9 degrees"},
      {-37.5, 7.5,  663682.615485534,  -4178531.781332812, 1.005427980287773, "south, 7.5 degrees"},
      { 60,   4.5,  250970.839535520,   6662614.619430698, 1.000771655418765, "60 north, 4.5 degrees"},
      { 10,  12,    1324862.600805289,  1130213.445689012, 1.021790657308706, "beyond a typed neighbour zone"},
  };
  // clang-format on
  const reference::Ellipsoid el = block_ellipsoid();
  const reference::Krueger k = reference::make_krueger(el);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Real phi = degrees(c.lat);
    const Real dl = degrees(c.dlon);
    const reference::Plane p = reference::tm_forward(el, k, phi, dl);
    EXPECT_NEAR(static_cast<double>(p.x), c.x, 1e-8);
    EXPECT_NEAR(static_cast<double>(p.y), c.y, 1e-8);
    EXPECT_NEAR(static_cast<double>(reference::point_scale(el, k, phi, dl)),
                c.k, 1e-12);
    const reference::Geographic g = reference::tm_inverse(el, k, {c.x, c.y});
    EXPECT_NEAR(static_cast<double>((g.phi - phi) * el.a), 0.0, 1e-8);
    EXPECT_NEAR(static_cast<double>((g.dlambda - dl) * el.a), 0.0, 1e-8);
  }
}

TEST(ReferenceModel, EquatorAndMeridianAreTheAxes) {
  // The equator maps onto the x axis, symmetric about the central meridian;
  // with a point scale of about 1 + x^2 / (2 a^2), the image of an arc s of
  // it is longer than s by about s^3 / (6 a^2).
  const reference::Ellipsoid el = block_ellipsoid();
  const reference::Krueger k = reference::make_krueger(el);
  const reference::Plane east = reference::tm_forward(el, k, 0, degrees(3));
  const reference::Plane west = reference::tm_forward(el, k, 0, degrees(-3));
  EXPECT_EQ(static_cast<double>(east.y), 0.0);
  EXPECT_EQ(static_cast<double>(east.x), -static_cast<double>(west.x));
  const Real arc = el.a * degrees(3);  // 333 958.47 m
  const Real stretch = east.x / arc - 1;
  EXPECT_GT(static_cast<double>(stretch),
            0.9 * static_cast<double>(arc * arc / (6 * el.a * el.a)));
  EXPECT_LT(static_cast<double>(stretch),
            1.1 * static_cast<double>(arc * arc / (6 * el.a * el.a)));
}

TEST(ReferenceModel, GeodeticInverseReturnsTheStart) {
  const reference::Ellipsoid el = block_ellipsoid();
  for (Real d = -90; d <= 90; d += 1) {
    for (const Real h : {-11000.0L, 0.0L, 100.0L, 10000.0L, 1e5L, 1e6L}) {
      const reference::Cartesian c =
          reference::geocentric(el, degrees(d), degrees(17), h);
      const reference::Geodetic g = reference::geodetic(el, c);
      EXPECT_NEAR(static_cast<double>(g.phi - degrees(d)), 0.0, 1e-17) << d;
      if (std::fabs(d) < 90) {  // at a pole the longitude is any
        EXPECT_NEAR(static_cast<double>(g.lambda - degrees(17)), 0.0, 1e-17);
      }
      EXPECT_NEAR(static_cast<double>(g.h - h), 0.0, 1e-9) << d << " " << h;
    }
  }
}

}  // namespace
