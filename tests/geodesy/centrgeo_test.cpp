/*
 * Checks the conversion from geocentric X, Y, Z to longitude, latitude and height, with angles in
 * grads. Worked points cover the ordinary case; the rest concentrates on the polar axis, where the
 * height needs its own treatment. Near the axis the results are held against the reference model,
 * and where the plain formulas must survive they are compared for equality with the unmended
 * routine. Each test fills the process-wide block first, because both the conversion and the
 * semi-minor axis computed here depend on it.
 */
#include "geodesy/centrgeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/comob.h"
#include "geodesy/reference_model.h"
#include "geodesy/unmended_steps.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Starts as NaN so that an output left unwritten fails any comparison with a number.
struct Result {
  double lon = kNan;
  double lat = kNan;
  double alt = kNan;
};

Result convert(double x, double y, double z) {
  Result r;
  geodesy::centrgeo(x, y, z, r.lon, r.lat, r.alt);
  return r;
}

// Derives b from the block instead of a literal: rpolar is a * a / b, so a = rpolar / sqrt(1 +
// ep2) and b = a * a / rpolar, about 6356752.314245 m. Call it only after set_wgs84.
double semi_minor_axis() {
  const double a = geodesy::comob.rpolar / std::sqrt(geodesy::comob.ep2 + 1.0);
  return a * a / geodesy::comob.rpolar;
}

TEST(Centrgeo, WorkedValues) {
  geodesy::set_wgs84(geodesy::comob, 31);
  struct Case {
    double x;
    double y;
    double z;
    double lon;
    double lat;
    double alt;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // X               Y              Z               lon (+-1e-10 grads) lat  alt (+-0.000001 m)
      {4503735.146540,  354451.643119, 4487419.119544, 5.0,            50.0,           100.0,          "back from geocentr"},
      {4000000.0,       1000000.0,     4800000.0,      15.5958260755,  55.0325976031,  -38088.399285,  "below the surface"},
      {-4000000.0,      -1000000.0,    -4800000.0,     -184.4041739245, -55.0325976031, -38088.399285, "its antipode"},
      {6378137.0,       0.0,           0.0,            0.0,            0.0,            0.0,            "on the equator at longitude 0"},
      {-6378137.0,      0.0,           0.0,            200.0,          0.0,            0.0,            "longitude 200 grads"},
      {0.0,             -6378137.0,    0.0,            -100.0,         0.0,            0.0,            "100 grads west"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = convert(c.x, c.y, c.z);
    // One grad of arc on the ground is about 100 km, so 1e-10 grads is about 0.01 mm.
    EXPECT_NEAR(r.lon, c.lon, 1e-10);
    EXPECT_NEAR(r.lat, c.lat, 1e-10);
    EXPECT_NEAR(r.alt, c.alt, 1e-6);
  }
}

TEST(Centrgeo, NanPassesThrough) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // The last point lies on the axis, where a NaN Z must not be taken for either pole's side. The
  // longitude is not checked, since with only Z at fault X and Y still define it.
  for (const Result& r :
       {convert(kNan, 0.0, 6000000.0), convert(0.0, kNan, 6000000.0),
        convert(1.0, 0.0, kNan), convert(0.0, 0.0, kNan)}) {
    EXPECT_TRUE(std::isnan(r.lat));
    EXPECT_TRUE(std::isnan(r.alt));
  }
}

// On the polar axis. Guards the fault where every point of the axis got
// the height -c whatever its Z, because p / cos phi is 0 there.
TEST(CentrgeoAxis, LatitudeIsThePoleOfZsSideAndHeightIsAbsZMinusB) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const double b = semi_minor_axis();
  struct Case {
    double x;
    double y;
    double z;
    double lon;
    double lat;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      // X     Y     Z                lon     lat
      {0.0,  0.0,  6356752.314245,  0.0,    100.0,  "north pole on the surface"},
      {0.0,  0.0,  -6356752.314245, 0.0,    -100.0, "south pole on the surface"},
      {0.0,  0.0,  6366752.0,       0.0,    100.0,  "10 km above the north pole"},
      {0.0,  0.0,  -6346752.0,      0.0,    -100.0, "10 km below the south pole"},
      {0.0,  0.0,  1000000.0,       0.0,    100.0,  "deep inside, on the axis"},
      {0.0,  0.0,  0.0,             0.0,    100.0,  "the centre: north pole's side"},
      {0.0,  0.0,  -0.0,            0.0,    100.0,  "the centre, Z = -0"},
      {-0.0, 0.0,  7000000.0,       200.0,  100.0,  "X = -0: atan2 gives 200 grads"},
      {-0.0, -0.0, 7000000.0,       -200.0, 100.0,  "X = Y = -0: -200 grads"},
      {0.0,  -0.0, -7000000.0,      -0.0,   -100.0, "Y = -0: -0 grads"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = convert(c.x, c.y, c.z);
    EXPECT_EQ(r.lat, c.lat);
    // Compared exactly, so the routine's b must match semi_minor_axis() to the last bit;
    // reordering the arithmetic in either place can break this.
    EXPECT_EQ(r.alt, std::fabs(c.z) - b);
    EXPECT_EQ(r.lon, c.lon);
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign of a zero longitude needs its own check.
    EXPECT_EQ(std::signbit(r.lon), std::signbit(c.lon));
  }
  // Literal figures as a check that does not lean on semi_minor_axis(): 6366752 - 6356752.314245 =
  // 9999.685755, and the centre lies b below the surface.
  EXPECT_NEAR(convert(0.0, 0.0, 6366752.0).alt, 9999.685755, 1e-6);
  EXPECT_NEAR(convert(0.0, 0.0, 0.0).alt, -6356752.314245, 1e-6);
}

TEST(CentrgeoAxis, InfiniteZOnTheAxisGivesInfiniteHeight) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // The height is |Z| - b, so it is +infinity on both sides while the latitude still tells the
  // poles apart.
  const Result up = convert(0.0, 0.0, kInf);
  EXPECT_EQ(up.lat, 100.0);
  EXPECT_EQ(up.alt, kInf);
  const Result down = convert(0.0, 0.0, -kInf);
  EXPECT_EQ(down.lat, -100.0);
  EXPECT_EQ(down.alt, kInf);
}

// Near the polar axis. Guards the fault where the height lost millimetres
// within about a metre of the axis.
TEST(CentrgeoAxis, HeightNearTheAxisIsRightToATenthOfAMillimetre) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const reference::Ellipsoid el =
      reference::make_ellipsoid(geodesy::comob.rpolar, geodesy::comob.ep2);
  // The distances straddle 1000 m, where the height changes from the near-axis treatment to the
  // plain formula, so a jump between the two would show.
  for (const double p :
       {1e-6, 0.001, 0.3, 1.0, 7.0, 100.0, 999.0, 1000.0, 1500.0}) {
    for (const double alt : {-11000.0, -100.0, 0.0, 35.0, 8848.0, 100000.0}) {
      for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message()
                     << "p " << p << " alt " << alt << " side " << side);
        // A point at distance p from the axis, at about the height alt.
        const double x = p * 0.6;
        // 0.6 and 0.8 make the distance from the axis exactly p up to rounding, with X and Y both
        // non-zero and of opposite sign.
        const double y = -p * 0.8;
        // The surface falls away from the pole by about p * p / (2 * rpolar), 0.18 m at p = 1500,
        // so the true height is not quite alt and has to come from the reference.
        const double z = side * (semi_minor_axis() + alt);
        const reference::Geodetic truth = reference::geodetic(el, {x, y, z});
        const Result r = convert(x, y, z);
        EXPECT_NEAR(r.alt, static_cast<double>(truth.h), 1e-4);
        EXPECT_NEAR(
            r.lat, static_cast<double>(truth.phi * 200 / reference::kPi), 1e-9);
      }
    }
  }
  // A metre from the axis the height is good to far better than asked.
  const reference::Geodetic truth =
      reference::geodetic(el, {1.0, 0.0, 6356752.314245});
  EXPECT_NEAR(convert(1.0, 0.0, 6356752.314245).alt,
              static_cast<double>(truth.h), 1e-8);
}

TEST(CentrgeoAxis, FromAThousandMetresOnTheFormulasAreKeptBitForBit) {
  geodesy::set_wgs84(geodesy::comob, 31);
  // 1000.0 itself belongs to the plain formulas: the near-axis height applies strictly below it.
  for (const double p : {1000.0, 1000.5, 2000.0, 42697.0, 1e5, 6378137.0}) {
    for (const double z : {-6356000.0, -100.0, 0.0, 5000.0, 4e6, 6356800.0}) {
      SCOPED_TRACE(testing::Message() << "p " << p << " z " << z);
      const Result r = convert(p, 0.0, z);
      const unmended::Geographic u = unmended::centrgeo(p, 0.0, z);
      EXPECT_EQ(r.lon, u.lon);
      EXPECT_EQ(r.lat, u.lat);
      EXPECT_EQ(r.alt, u.alt);
    }
  }
}

TEST(CentrgeoAxis, NearTheAxisOnlyTheHeightChanges) {
  geodesy::set_wgs84(geodesy::comob, 31);
  for (const double p : {0.001, 1.0, 500.0, 999.999}) {
    // The height is left out of the comparison because it is the one value that may differ from
    // the unmended routine here.
    const Result r = convert(p, p, 6356000.0);
    const unmended::Geographic u = unmended::centrgeo(p, p, 6356000.0);
    EXPECT_EQ(r.lon, u.lon);
    EXPECT_EQ(r.lat, u.lat);
  }
}

TEST(CentrgeoAxis, DeepInsideNearTheAxisStaysAsTheFormulasGiveIt) {
  // Nearer the axis than e^2 a = 42697.67 m with m negative: latitude
  // beyond 100 grads, as the formulas give it.
  geodesy::set_wgs84(geodesy::comob, 31);
  const Result r = convert(1000.0, 0.0, 0.0);
  // Latitude 200 grads has cosine -1, so the height p / cos phi - N becomes -1000 - 6378137 =
  // -6379137 m.
  EXPECT_NEAR(r.lat, 200.0, 1e-10);
  EXPECT_NEAR(r.alt, -6379137.0, 0.001);
  for (const double p : {0.5, 10.0, 999.0, 1000.0, 20000.0, 42000.0}) {
    for (const double z : {0.0, 10.0, -10.0}) {
      SCOPED_TRACE(testing::Message() << "p " << p << " z " << z);
      const Result deep = convert(0.0, p, z);
      const unmended::Geographic u = unmended::centrgeo(0.0, p, z);
      // Makes sure the point really is of the kind under test; otherwise the equalities below
      // would prove nothing about it.
      ASSERT_GT(std::fabs(u.lat), 100.0);  // m < 0 for this point
      EXPECT_EQ(deep.lon, u.lon);
      EXPECT_EQ(deep.lat, u.lat);
      // Holds even at p = 0.5, far inside 1000 m: the near-axis height must not be applied when
      // the latitude lies beyond the pole.
      EXPECT_EQ(deep.alt, u.alt);
    }
  }
}

}  // namespace
