// The exact method: the transverse Mercator projection by Krueger's series
// to the sixth order in the third flattening (within 5 nm of the exact
// projection up to 3 900 km from the central meridian), the polar
// stereographic grids of UPS, and the geocentric conversions to rounding,
// all on WGS 84 as GeographicLib defines it (a = 6 378 137 m, f = 1 /
// 298.257223563). The results are those of GeographicLib's UTMUPS and
// Geocentric, bit for bit, without their range checks: a zone forced on a
// station far outside it still gets its projected value.
#ifndef UTMGEO3D_GLOBE_EXACT_H_
#define UTMGEO3D_GLOBE_EXACT_H_

#include "globe/zones.h"

namespace globe {

// A position on a grid: easting and northing in metres, false easting and
// false northing included (UTM: 500 000 m, and 10 000 000 m in the
// southern hemisphere; UPS: 2 000 000 m both); the meridian convergence in
// degrees (the angle from grid north to true north, clockwise); the point
// scale factor.
struct Grid {
  double easting = 0.0;
  double northing = 0.0;
  double convergence = 0.0;
  double scale = 0.0;
};

// A geographic position in degrees, with the convergence and scale of the
// grid it came from.
struct Geographic {
  double lat = 0.0;
  double lon = 0.0;
  double convergence = 0.0;
  double scale = 0.0;
};

// Inputs: latitude and longitude in degrees (latitude within [-90, 90]),
// and the zone to project into: a UTM zone 1..60 with its hemisphere
// (a station on the other side of the equator gets a negative northing,
// or one above 10 000 000 m), or kUps with its pole. Output: `grid`. A
// pole opposite a UPS grid's gives infinities; NaN passes through.
void forward(double lat, double lon, const Zone& zone, Grid& grid);

// Inputs: the zone as for `forward`, easting and northing in metres.
// Output: `geo`, the longitude in [-180, 180].
void reverse(const Zone& zone, double easting, double northing,
             Geographic& geo);

// Geographic (degrees, height above the ellipsoid in metres) to
// geocentric X, Y, Z in metres, and back.
void to_geocentric(double lat, double lon, double height, double& x, double& y,
                   double& z);
void from_geocentric(double x, double y, double z, double& lat, double& lon,
                     double& height);

}  // namespace globe

#endif  // UTMGEO3D_GLOBE_EXACT_H_
