// Many stations at once, over columns of numbers (a structure of arrays):
// each column is a pointer and a stride in elements, so that a column may
// be a plain array (stride 1), a member of an array of structs, or one
// value for every station (stride 0). A null column is not read, or not
// written. The stations are independent: the results and statuses are the
// same bits whatever the thread count.
#ifndef UTMGEO3D_BATCH_H_
#define UTMGEO3D_BATCH_H_

#include <cstddef>
#include <cstdint>

#include "utmgeo3d/converter.h"
#include "utmgeo3d/export.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d {

template <typename T>
struct Column {
  T* data = nullptr;
  std::ptrdiff_t stride = 1;

  [[nodiscard]] bool present() const { return data != nullptr; }
  [[nodiscard]] T& operator[](std::size_t i) const {
    return data[static_cast<std::ptrdiff_t>(i) * stride];
  }
};

// The input form of a batch.
enum class Input : std::uint8_t { grads, degrees, utm, geocentric };

// What a batch reads: `a`, `b` are longitude and latitude (grads or
// degrees), easting and northing (utm) or X and Y (geocentric); `c` is the
// height, or Z. For utm input `zone` and `south` (nonzero: south) give
// each station's zone (0: UPS, exact method) and hemisphere. A missing
// height is 0.
struct BatchIn {
  Column<const double> a;
  Column<const double> b;
  Column<const double> c;
  Column<const std::int32_t> zone;
  Column<const std::uint8_t> south;
};

// What a batch writes, each column when present; angles in the unit of
// their name. The columns present decide what is computed: the
// Converter's own Forms are not used.
struct BatchOut {
  Column<double> lon_grads;
  Column<double> lat_grads;
  Column<double> lon_degrees;
  Column<double> lat_degrees;
  Column<double> height;
  Column<std::int32_t> zone;
  Column<std::uint8_t> south;
  Column<double> easting;
  Column<double> northing;
  Column<double> x;
  Column<double> y;
  Column<double> z;
  Column<double> scale;
  Column<double> convergence;  // degrees
  // Each station's outcome; a refused station gets NaN in every real
  // column, zone -1 and south 0.
  Column<Status> status;
};

// Converts `count` stations on up to `threads` threads (0: as many as
// the processors this process may run on). Returns how many were refused.
UTMGEO3D_API std::size_t convert_batch(const Converter& converter, Input from,
                                       const BatchIn& in, const BatchOut& out,
                                       std::size_t count, unsigned threads = 0);

}  // namespace utmgeo3d

#endif  // UTMGEO3D_BATCH_H_
