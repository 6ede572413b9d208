#include "geodesy/comob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "geodesy/geoutm.h"

namespace {

TEST(Comob, SetWgs84FillsEveryMemberAsTheDialogDoes) {
  geodesy::Comob c{};
  geodesy::set_wgs84(c, 31);
  EXPECT_EQ(c.pi, 3.141592653589793);
  EXPECT_EQ(c.k0, 0.9996);
  EXPECT_EQ(c.rpolar, 6399593.6257585);
  EXPECT_EQ(c.ep2, 0.08209443794984 * 0.08209443794984);
  EXPECT_EQ(c.zone, 31);
}

TEST(Comob, SecondEccentricitySquaredIsTheRunTimeProduct) {
  // The product of e' by itself held as a double, not the value that the
  // defining constants of WGS 84 give.
  const double e = geodesy::kSecondEccentricity;
  const double ep2 = e * e;
  EXPECT_EQ(ep2, 0.00673949674230013);
  EXPECT_NE(ep2, 0.0067394967422764);
  geodesy::Comob c{};
  geodesy::set_wgs84(c, 1);
  EXPECT_EQ(c.ep2, 0.00673949674230013);
}

TEST(Comob, PiIsTheDoubleNearestToPi) {
  EXPECT_EQ(geodesy::kPi, std::acos(-1.0));
}

TEST(Comob, SemiAxesFollowFromTheBlock) {
  geodesy::Comob c{};
  geodesy::set_wgs84(c, 31);
  const double a = c.rpolar / std::sqrt(c.ep2 + 1.0);
  const double b = a * a / c.rpolar;
  EXPECT_NEAR(a, 6378136.99999993, 1e-8);
  EXPECT_NEAR(a, 6378137.0, 1e-7);
  EXPECT_NEAR(b, 6356752.314245, 1e-6);
  // Flattening 1 / 298.25722356.
  EXPECT_NEAR(a / (a - b), 298.25722356, 1e-8);
}

TEST(Comob, RoutinesReadTheProcessWideInstance) {
  // The zone in the one instance decides where geoutm puts a point.
  geodesy::set_wgs84(geodesy::comob, 31);
  double xutm = 0.0;
  double yutm = 0.0;
  geodesy::geoutm(3.0 / 0.9, 0.0, xutm, yutm);
  EXPECT_EQ(xutm, 500000.0);
  geodesy::comob.zone = 32;
  geodesy::geoutm(3.0 / 0.9, 0.0, xutm, yutm);
  EXPECT_LT(xutm, 500000.0 - 600000.0 / 2.0);
}

TEST(Comob, CentralMeridianOfZone31IsThreeDegreesInGrads) {
  // Formed as the routines form it: int32 arithmetic, then the division.
  const std::int32_t zone = 31;
  const double lambda0g = static_cast<double>(6 * zone - 183) / 0.9;
  EXPECT_EQ(lambda0g, 3.0 / 0.9);
  EXPECT_EQ(lambda0g, 3.333333333333333);
  // One unit in the last place below the double nearest to 10/3.
  EXPECT_EQ(std::nextafter(lambda0g, 4.0), 10.0 / 3.0);
}

}  // namespace
