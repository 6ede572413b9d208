// Measures the UTM routines against the test reference far from the central
// meridian: out to 9 degrees either side of it, where zone assistance (each
// zone runs 6 degrees east of its central meridian) and a neighbouring zone
// typed by hand put stations. Every figure is a distance on the ground in
// millimetres, tabled by bands of one degree of longitude offset and of ten
// degrees of latitude (north and south together).
#ifndef UTMGEO3D_TESTS_GEODESY_OFFSET_SWEEP_H_
#define UTMGEO3D_TESTS_GEODESY_OFFSET_SWEEP_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "geodesy/accuracy_sweep.h"
#include "geodesy/comob.h"
#include "geodesy/geoutm.h"
#include "geodesy/reference_model.h"
#include "geodesy/utmgeo.h"

namespace accuracy {

// Errors at one station, mm on the ground.
struct StationErrors {
  double forward = 0;     // geoutm against the exact grid position
  double inverse = 0;     // utmgeo of the exact grid position
  double round_trip = 0;  // geoutm then utmgeo
};

// The routines in zone 31 (central meridian 3 degrees) against the exact
// transverse Mercator projection of the reference. Constructing a probe sets
// the parameter block to zone 31; the routines read it at every station.
class OffsetProbe {
 public:
  OffsetProbe()
      : el_(make_block_ellipsoid()),
        k_(reference::make_krueger(el_)),
        k0_(geodesy::comob.k0) {}

  // `lat_deg` and `dlon_deg` (from the central meridian) in degrees, turned
  // into grads as the dialog turns them.
  StationErrors at(double lat_deg, double dlon_deg) const {
    const double lat = lat_deg / 0.9;
    const double lon = (3.0 + dlon_deg) / 0.9;
    const std::int32_t hemi = lat < 0.0 ? -1 : 1;
    const Real phi = grads_to_radians(lat);
    const Real dlambda = grads_to_radians(lon) - 3 * reference::kPi / 180;
    const reference::Plane p = reference::tm_forward(el_, k_, phi, dlambda);
    const Real easting = 500000 + k0_ * p.x;
    const Real northing = k0_ * p.y + (hemi < 0 ? 10000000 : 0);
    StationErrors out;

    double xutm = 0;
    double yutm = 0;
    geodesy::geoutm(lon, lat, xutm, yutm);
    out.forward = static_cast<double>(
        std::hypot(xutm - easting, yutm - northing) * 1000 /
        (k0_ * reference::point_scale(el_, k_, phi, dlambda)));

    double lon1 = 0;
    double lat1 = 0;
    geodesy::utmgeo(static_cast<double>(easting), static_cast<double>(northing),
                    lon1, lat1, hemi);
    out.inverse = ground_mm(el_, phi, 0, lat1, lon1, lat, lon);

    geodesy::utmgeo(xutm, yutm, lon1, lat1, hemi);
    out.round_trip = ground_mm(el_, phi, 0, lat1, lon1, lat, lon);
    return out;
  }

 private:
  static reference::Ellipsoid make_block_ellipsoid() {
    geodesy::set_wgs84(geodesy::comob, 31);
    return reference::make_ellipsoid(geodesy::comob.rpolar, geodesy::comob.ep2);
  }

  reference::Ellipsoid el_;
  reference::Krueger k_;
  Real k0_;
};

// Bands of one degree of |longitude - central meridian| (0-1 to 8-9) and of
// ten degrees of |latitude| (0-10 to 60-70, then 70-84). A band takes in both
// its edges, so a point on an edge counts in the bands on either side and
// the figures do not depend on how finely the grid samples the edges.
inline constexpr std::size_t kOffsetBands = 9;
inline constexpr std::size_t kLatitudeBands = 8;

struct BandRange {
  std::size_t first;
  std::size_t last;
};

inline BandRange bands_of(double value, double width, std::size_t bands) {
  const double steps = std::fabs(value) / width;
  const double below = std::floor(steps);
  const auto clamp = [bands](double b) {
    return std::min(bands - 1, static_cast<std::size_t>(std::max(0.0, b)));
  };
  return {clamp(steps == below ? below - 1 : below), clamp(below)};
}

struct OffsetTable {
  // cell[offset band][latitude band]
  std::array<std::array<StationErrors, kLatitudeBands>, kOffsetBands> cell{};
  int points = 0;

  // The largest figures of one offset band, over all latitudes.
  StationErrors band(std::size_t offset_band) const {
    StationErrors out;
    for (const StationErrors& c : cell[offset_band]) {
      out.forward = std::max(out.forward, c.forward);
      out.inverse = std::max(out.inverse, c.inverse);
      out.round_trip = std::max(out.round_trip, c.round_trip);
    }
    return out;
  }
};

// A grid from 80 degrees south to 84 north and from 9 degrees west of the
// central meridian to 9 east, `lat_per_degree` and `lon_per_degree` points
// to the degree. Whole-number divisions keep the band edges exact.
inline OffsetTable measure_offsets(int lat_per_degree, int lon_per_degree) {
  const OffsetProbe probe;
  OffsetTable out;
  for (int i = -80 * lat_per_degree; i <= 84 * lat_per_degree; ++i) {
    const double lat_deg = static_cast<double>(i) / lat_per_degree;
    const BandRange lb = bands_of(lat_deg, 10.0, kLatitudeBands);
    for (int j = -9 * lon_per_degree; j <= 9 * lon_per_degree; ++j) {
      const double dlon_deg = static_cast<double>(j) / lon_per_degree;
      const StationErrors e = probe.at(lat_deg, dlon_deg);
      const BandRange ob = bands_of(dlon_deg, 1.0, kOffsetBands);
      for (std::size_t o = ob.first; o <= ob.last; ++o) {
        for (std::size_t l = lb.first; l <= lb.last; ++l) {
          StationErrors& c = out.cell[o][l];
          c.forward = std::max(c.forward, e.forward);
          c.inverse = std::max(c.inverse, e.inverse);
          c.round_trip = std::max(c.round_trip, e.round_trip);
        }
      }
      ++out.points;
    }
  }
  return out;
}

inline void print(const OffsetTable& t) {
  std::printf("UTM, zone 31, %d points: largest differences in mm\n", t.points);
  struct Quantity {
    double StationErrors::*field;
    const char* what;
  };
  const Quantity quantities[] = {{&StationErrors::forward, "forward"},
                                 {&StationErrors::inverse, "inverse"},
                                 {&StationErrors::round_trip, "round trip"}};
  for (const Quantity& q : quantities) {
    std::printf("%s; columns |latitude| 0-10 ... 70-84, all\n", q.what);
    for (std::size_t b = 0; b < kOffsetBands; ++b) {
      std::printf("%zu-%zu deg", b, b + 1);
      for (const StationErrors& c : t.cell[b]) {
        std::printf(" %9.4f", c.*q.field);
      }
      std::printf(" %9.4f\n", t.band(b).*q.field);
    }
  }
}

}  // namespace accuracy

#endif  // UTMGEO3D_TESTS_GEODESY_OFFSET_SWEEP_H_
