// One station from any coordinate form into the others. A Converter is
// built once and never changes: its methods are const, keep no state and
// may be called from any number of threads at once.
#ifndef UTMGEO3D_CONVERTER_H_
#define UTMGEO3D_CONVERTER_H_

#include "utmgeo3d/export.h"
#include "utmgeo3d/types.h"

namespace utmgeo3d {

class UTMGEO3D_API Converter {
 public:
  // `want`: the forms each conversion fills in besides grads and height.
  explicit Converter(Method method = Method::legacy, Zoning zoning = {},
                     Forms want = Forms::all());

  [[nodiscard]] Method method() const { return method_; }
  [[nodiscard]] const Zoning& zoning() const { return zoning_; }
  [[nodiscard]] Forms forms() const { return want_; }

  // Each takes the station in one form, the height in metres, and fills
  // `out`. On a refusal `out` holds what was reached before it, and the
  // status says why. Latitudes beyond 90 degrees are refused, and
  // longitudes outside -540 (taken) to 540 degrees.
  [[nodiscard]] Status from_grads(LonLat grads, double height,
                                  Station& out) const;
  [[nodiscard]] Status from_degrees(LonLat degrees, double height,
                                    Station& out) const;
  // Minutes and seconds 0..60 (60 itself taken).
  [[nodiscard]] Status from_dms(const Dms& lon, const Dms& lat, double height,
                                Station& out) const;
  // The zone and hemisphere come with the station, whatever the Zoning
  // (zone 0: UPS, exact method only); `out.utm` is the input, and with the
  // exact method the scale and convergence are those of its grid.
  [[nodiscard]] Status from_utm(const Utm& utm, double height,
                                Station& out) const;
  // `out.height` is the ellipsoidal height found.
  [[nodiscard]] Status from_geocentric(const Geocentric& xyz,
                                       Station& out) const;

 private:
  Method method_;
  Zoning zoning_;
  Forms want_;
};

}  // namespace utmgeo3d

#endif  // UTMGEO3D_CONVERTER_H_
