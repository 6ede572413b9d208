// GeographicLib does the projecting; this file adds the false easting and
// northing as its UTMUPS does (the same additions, so the same bits), but
// calls the projections themselves, which refuse nothing: UTMUPS throws
// for a station more than 100 km outside the easting range of its zone,
// and a forced zone must still project such a station.
#include "globe/exact.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/PolarStereographic.hpp>
#include <GeographicLib/TransverseMercator.hpp>

namespace globe {
namespace {

constexpr double kUtmFalseEasting = 500000.0;
constexpr double kUtmFalseNorthingSouth = 10000000.0;
constexpr double kUpsFalseOrigin = 2000000.0;

// The library's grids, looked up once: each lookup is a call into the
// shared library and a check of its own static.
const GeographicLib::TransverseMercator& utm_grid =
    GeographicLib::TransverseMercator::UTM();
const GeographicLib::PolarStereographic& ups_grid =
    GeographicLib::PolarStereographic::UPS();
const GeographicLib::Geocentric& wgs84 = GeographicLib::Geocentric::WGS84();

// The central meridian of UTM zone `zone` in degrees.
double central_meridian(std::int32_t zone) {
  return static_cast<double>(6 * zone - 183);
}

double false_easting(const Zone& zone) {
  return zone.number == kUps ? kUpsFalseOrigin : kUtmFalseEasting;
}

double false_northing(const Zone& zone) {
  if (zone.number == kUps) return kUpsFalseOrigin;
  return zone.south ? kUtmFalseNorthingSouth : 0.0;
}

}  // namespace

void forward(double lat, double lon, const Zone& zone, Grid& grid) {
  double x = 0.0;
  double y = 0.0;
  if (zone.number == kUps) {
    ups_grid.Forward(!zone.south, lat, lon, x, y, grid.convergence, grid.scale);
  } else {
    utm_grid.Forward(central_meridian(zone.number), lat, lon, x, y,
                     grid.convergence, grid.scale);
  }
  grid.easting = x + false_easting(zone);
  grid.northing = y + false_northing(zone);
}

void reverse(const Zone& zone, double easting, double northing,
             Geographic& geo) {
  const double x = easting - false_easting(zone);
  const double y = northing - false_northing(zone);
  if (zone.number == kUps) {
    ups_grid.Reverse(!zone.south, x, y, geo.lat, geo.lon, geo.convergence,
                     geo.scale);
  } else {
    utm_grid.Reverse(central_meridian(zone.number), x, y, geo.lat, geo.lon,
                     geo.convergence, geo.scale);
  }
}

void to_geocentric(double lat, double lon, double height, double& x, double& y,
                   double& z) {
  wgs84.Forward(lat, lon, height, x, y, z);
}

void from_geocentric(double x, double y, double z, double& lat, double& lon,
                     double& height) {
  wgs84.Reverse(x, y, z, lat, lon, height);
}

}  // namespace globe
