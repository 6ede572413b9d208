// Measures the routines against the test reference over a grid of points:
// the UTM conversions across zone 31 (within 3 degrees of its central
// meridian, latitudes -80 to 84 degrees) by distance from the central
// meridian, and the geocentric conversions over the globe by height. Every
// figure is the largest difference found, in millimetres on the ground.
#ifndef UTMGEO3D_TESTS_GEODESY_ACCURACY_SWEEP_H_
#define UTMGEO3D_TESTS_GEODESY_ACCURACY_SWEEP_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "geodesy/centrgeo.h"
#include "geodesy/comob.h"
#include "geodesy/geocentr.h"
#include "geodesy/geoutm.h"
#include "geodesy/reference_model.h"
#include "geodesy/utmgeo.h"

namespace accuracy {

using reference::Real;

// Largest differences in one band of distance from the central meridian.
struct Band {
  double forward_easting = 0;   // geoutm, easting
  double forward_northing = 0;  // geoutm, northing
  double inverse = 0;           // utmgeo of the exact grid position
  double round_trip = 0;        // geoutm then utmgeo
};

// Bands of |longitude - central meridian|: up to 1, 2 and 3 degrees.
inline constexpr std::size_t kBands = 3;

struct Projection {
  std::array<Band, kBands> band;
  int points = 0;
};

inline Real grads_to_radians(double grads) {
  return static_cast<Real>(grads) * reference::kPi / 200;
}

// Ground distance in mm between two positions given in grads, at latitude
// phi and height h.
inline double ground_mm(const reference::Ellipsoid& el, Real phi, Real h,
                        double lat, double lon, double lat0, double lon0) {
  const Real dphi = grads_to_radians(lat) - grads_to_radians(lat0);
  const Real dlam = grads_to_radians(lon) - grads_to_radians(lon0);
  const Real north = dphi * (reference::rho(el, phi) + h);
  const Real east = dlam * (reference::nu(el, phi) + h) * std::cos(phi);
  return static_cast<double>(std::hypot(north, east) * 1000);
}

inline void raise(double& max, Real value_mm) {
  max = std::max(max, static_cast<double>(std::fabs(value_mm)));
}

inline Projection measure_projection(double lat_step, double dlon_step) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const reference::Ellipsoid el =
      reference::make_ellipsoid(geodesy::comob.rpolar, geodesy::comob.ep2);
  const reference::Krueger k = reference::make_krueger(el);
  const Real k0 = geodesy::comob.k0;
  Projection out;
  const int lat_steps = static_cast<int>(std::lround(164.0 / lat_step));
  const int dlon_steps = static_cast<int>(std::lround(3.0 / dlon_step));
  for (int i = 0; i <= lat_steps; ++i) {
    for (int j = -dlon_steps; j <= dlon_steps; ++j) {
      const double lat_deg = -80.0 + i * lat_step;
      const double dlon_deg = j * dlon_step;
      // As the dialog turns degrees into grads.
      const double lat = lat_deg / 0.9;
      const double lon = (3.0 + dlon_deg) / 0.9;
      const std::int32_t hemi = lat < 0.0 ? -1 : 1;
      const Real phi = grads_to_radians(lat);
      const Real dlambda = grads_to_radians(lon) - 3 * reference::kPi / 180;
      const std::size_t b = std::min<std::size_t>(
          kBands - 1, static_cast<std::size_t>(
                          std::max(0.0, std::ceil(std::fabs(dlon_deg)) - 1)));
      Band& band = out.band[b];
      const reference::Plane p = reference::tm_forward(el, k, phi, dlambda);
      const Real easting = 500000 + k0 * p.x;
      const Real northing = k0 * p.y + (hemi < 0 ? 10000000 : 0);

      double xutm = 0;
      double yutm = 0;
      geodesy::geoutm(lon, lat, xutm, yutm);
      raise(band.forward_easting, (xutm - easting) * 1000);
      raise(band.forward_northing, (yutm - northing) * 1000);

      double lon1 = 0;
      double lat1 = 0;
      geodesy::utmgeo(static_cast<double>(easting),
                      static_cast<double>(northing), lon1, lat1, hemi);
      raise(band.inverse, ground_mm(el, phi, 0, lat1, lon1, lat, lon));

      geodesy::utmgeo(xutm, yutm, lon1, lat1, hemi);
      raise(band.round_trip, ground_mm(el, phi, 0, lat1, lon1, lat, lon));
      ++out.points;
    }
  }
  return out;
}

// Largest differences at one height.
struct Height {
  double height = 0;
  double geocentr = 0;             // distance in space, mm
  double centrgeo_horizontal = 0;  // mm on the ground
  double centrgeo_height = 0;      // mm
  double round_trip_height = 0;    // geocentr then centrgeo, mm
};

inline std::vector<Height> measure_geocentric(
    const std::vector<double>& heights, double lat_step, double lon_step) {
  geodesy::set_wgs84(geodesy::comob, 31);
  const reference::Ellipsoid el =
      reference::make_ellipsoid(geodesy::comob.rpolar, geodesy::comob.ep2);
  std::vector<Height> out;
  const int lat_steps = static_cast<int>(std::lround(180.0 / lat_step));
  const int lon_steps = static_cast<int>(std::lround(360.0 / lon_step));
  for (const double h : heights) {
    Height row;
    row.height = h;
    for (int i = 0; i <= lat_steps; ++i) {
      for (int j = 0; j < lon_steps; ++j) {
        const double lat = (-90.0 + i * lat_step) / 0.9;
        const double lon = (-180.0 + j * lon_step) / 0.9;
        const Real phi = grads_to_radians(lat);
        const reference::Cartesian c =
            reference::geocentric(el, phi, grads_to_radians(lon), h);
        double x = 0;
        double y = 0;
        double z = 0;
        geodesy::geocentr(lon, lat, h, x, y, z);
        raise(row.geocentr,
              std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) +
                        (z - c.z) * (z - c.z)) *
                  1000);

        // The exact inverse of the point as centrgeo receives it.
        const double cx = static_cast<double>(c.x);
        const double cy = static_cast<double>(c.y);
        const double cz = static_cast<double>(c.z);
        const reference::Geodetic g = reference::geodetic(el, {cx, cy, cz});
        double lon1 = 0;
        double lat1 = 0;
        double h1 = 0;
        geodesy::centrgeo(cx, cy, cz, lon1, lat1, h1);
        const double lat_g = static_cast<double>(g.phi * 200 / reference::kPi);
        const double lon_g =
            static_cast<double>(g.lambda * 200 / reference::kPi);
        // Longitude differences of a whole turn are the same meridian.
        const double dlon = std::remainder(lon1 - lon_g, 400.0);
        raise(row.centrgeo_horizontal,
              ground_mm(el, g.phi, g.h, lat1, lon_g + dlon, lat_g, lon_g));
        raise(row.centrgeo_height, (h1 - g.h) * 1000);

        geodesy::centrgeo(x, y, z, lon1, lat1, h1);
        raise(row.round_trip_height, (h1 - h) * 1000);
      }
    }
    out.push_back(row);
  }
  return out;
}

inline void print(const Projection& p) {
  std::printf("UTM, zone 31, %d points: largest differences in mm\n", p.points);
  std::printf("band      fwd E      fwd N    inverse  round trip\n");
  for (std::size_t b = 0; b < kBands; ++b) {
    const Band& x = p.band[b];
    std::printf("<=%zu deg %9.4f  %9.4f  %9.4f  %9.4f\n", b + 1,
                x.forward_easting, x.forward_northing, x.inverse, x.round_trip);
  }
}

inline void print(const std::vector<Height>& rows) {
  std::printf("geocentric: largest differences in mm\n");
  std::printf(
      "height m   geocentr   centrgeo horiz  centrgeo h  round trip h\n");
  for (const Height& r : rows) {
    std::printf("%9.0f  %.7f  %.7f  %.7f  %.7f\n", r.height, r.geocentr,
                r.centrgeo_horizontal, r.centrgeo_height, r.round_trip_height);
  }
}

}  // namespace accuracy

#endif  // UTMGEO3D_TESTS_GEODESY_ACCURACY_SWEEP_H_
