// Every output column of a batch as plain arrays, and stations to fill
// them from, for the tests of the batch API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utmgeo3d/batch.h"

namespace batch_test {

// Every output column of a batch, as plain arrays.
struct Results {
  explicit Results(std::size_t n)
      : lon(n),
        lat(n),
        lon_deg(n),
        lat_deg(n),
        height(n),
        zone(n),
        south(n),
        easting(n),
        northing(n),
        x(n),
        y(n),
        z(n),
        scale(n),
        convergence(n),
        status(n) {}
  utmgeo3d::BatchOut columns() {
    return {{lon.data()},     {lat.data()},         {lon_deg.data()},
            {lat_deg.data()}, {height.data()},      {zone.data()},
            {south.data()},   {easting.data()},     {northing.data()},
            {x.data()},       {y.data()},           {z.data()},
            {scale.data()},   {convergence.data()}, {status.data()}};
  }
  bool operator==(const Results& o) const {
    const auto same = [](const auto& a, const auto& b) {
      return a.size() == b.size() &&
             std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
    };
    return same(lon, o.lon) && same(lat, o.lat) && same(lon_deg, o.lon_deg) &&
           same(lat_deg, o.lat_deg) && same(height, o.height) &&
           same(zone, o.zone) && same(south, o.south) &&
           same(easting, o.easting) && same(northing, o.northing) &&
           same(x, o.x) && same(y, o.y) && same(z, o.z) &&
           same(scale, o.scale) && same(convergence, o.convergence) &&
           same(status, o.status);
  }
  std::vector<double> lon, lat, lon_deg, lat_deg, height;
  std::vector<std::int32_t> zone;
  std::vector<std::uint8_t> south;
  std::vector<double> easting, northing, x, y, z, scale, convergence;
  std::vector<utmgeo3d::Status> status;
};

// Stations spread over the globe as an array of {lon, lat} pairs, every
// 1000th one past the pole so that refusals fall in every slice.
inline std::vector<double> pairs(std::size_t n) {
  std::vector<double> v(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    v[2 * i] = -180.0 + 360.0 * static_cast<double>(i % 7919) / 7919.0;
    v[2 * i + 1] = -89.0 + 178.0 * static_cast<double>(i % 4003) / 4003.0;
    if (i % 1000 == 999) v[2 * i + 1] = 91.0;
  }
  return v;
}

}  // namespace batch_test
