// The one parameter block of a run: the ellipsoid (WGS 84, held as its polar
// radius of curvature and second eccentricity squared), pi, the UTM zone and
// the central scale factor. The dialog fills `comob` at start-up; the
// geodetic routines only read it.
#ifndef UTMGEO3D_GEODESY_COMOB_H_
#define UTMGEO3D_GEODESY_COMOB_H_

#include <cstdint>

namespace geodesy {

struct Comob {
  double rpolar;      // polar radius of curvature c = a*a/b, metres
  double ep2;         // second eccentricity squared e'^2
  double pi;          // the double nearest to pi
  std::int32_t zone;  // UTM zone in use; 0 until the dialog stores one
  double k0;          // UTM scale factor on the central meridian
};

// The process-wide instance that the routines read.
extern Comob comob;

// The values the dialog puts in the block, spelled as they are defined.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kK0 = 0.9996;
inline constexpr double kRpolar = 6399593.6257585;
// e'; the block holds its square formed at run time, kSecondEccentricity *
// kSecondEccentricity = 0.00673949674230013, which is not the value
// 0.0067394967422764 that the defining constants of WGS 84 give (the two move
// results by less than a micrometre).
inline constexpr double kSecondEccentricity = 0.08209443794984;

// The projection's constants that are not in the block: added to every
// easting, and to every northing south of the equator.
inline constexpr double kFalseEasting = 500000.0;
inline constexpr double kFalseNorthing = 10000000.0;
// Angles: degrees are grads times 0.9 (and grads degrees divided by it,
// never multiplied by its reciprocal); radians are grads times pi / 200.
inline constexpr double kDegreesPerGrad = 0.9;
inline constexpr double kGradsPerHalfTurn = 200.0;
// The first latitude from a northing takes 10 000 km as a quarter
// meridian: pi / 20 000 000 radians per metre, spelled as the inverse
// routine uses it (times pi first, then this factor).
inline constexpr double kQuarterMeridianFactor = 0.00000005;

// The central meridian of `zone` in degrees, 6 * zone - 183, formed in
// 32-bit arithmetic. A zone far outside 1..60 wraps around as 32-bit
// integers do instead of overflowing into undefined behaviour.
inline std::int32_t central_meridian_degrees(std::int32_t zone) {
  const std::uint32_t wrapped = 6U * static_cast<std::uint32_t>(zone) - 183U;
  return static_cast<std::int32_t>(wrapped);
}

// The central meridian of `zone` in grads, the integer degrees divided by
// 0.9 and held as a double.
inline double central_meridian_grads(std::int32_t zone) {
  return static_cast<double>(central_meridian_degrees(zone)) / kDegreesPerGrad;
}

// Fills all five members as the dialog does at start-up, with `zone` as the
// zone answer. For tests and benchmarks.
void set_wgs84(Comob& c, std::int32_t zone);

}  // namespace geodesy

#endif  // UTMGEO3D_GEODESY_COMOB_H_
