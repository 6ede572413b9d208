#include "utmgeo3d/batch.h"

#include <atomic>
#include <limits>

#include "lib/station_steps.h"
#include "lib/workers.h"

namespace utmgeo3d {
namespace {

// Stations a thread takes at a time: a millisecond or two of work, against
// a few hundred nanoseconds to hand it over; 1 M stations make 62 chunks,
// enough that a thread held up by other work on its processor leaves the
// rest to the others.
constexpr std::size_t kChunk = 16384;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The forms the present output columns need.
Forms forms_of(const BatchOut& out) {
  Forms f;
  if (out.zone.present() || out.south.present() || out.easting.present() ||
      out.northing.present()) {
    f = f | Form::utm;
  }
  if (out.lon_degrees.present() || out.lat_degrees.present()) {
    f = f | Form::degrees;
  }
  if (out.x.present() || out.y.present() || out.z.present()) {
    f = f | Form::geocentric;
  }
  if (out.scale.present()) f = f | Form::scale;
  if (out.convergence.present()) f = f | Form::convergence;
  return f;
}

double value_or_zero(const Column<const double>& c, std::size_t i) {
  return c.present() ? c[i] : 0.0;
}

Status convert_one(const Converter& c, Input from, const BatchIn& in,
                   std::size_t i, Station& s) {
  switch (from) {
    case Input::grads:
      return lib::from_grads(c, {in.a[i], in.b[i]}, value_or_zero(in.c, i), s);
    case Input::degrees:
      return lib::from_degrees(c, {in.a[i], in.b[i]}, value_or_zero(in.c, i),
                               s);
    case Input::utm: {
      const Hemisphere h = in.south.present() && in.south[i] != 0
                               ? Hemisphere::south
                               : Hemisphere::north;
      const std::int32_t zone = in.zone.present() ? in.zone[i] : 0;
      return lib::from_utm(c, {zone, h, in.a[i], in.b[i]},
                           value_or_zero(in.c, i), s);
    }
    case Input::geocentric:
      return lib::from_geocentric(c, {in.a[i], in.b[i], value_or_zero(in.c, i)},
                                  s);
  }
  return Status::ok;
}

void put(const Column<double>& c, std::size_t i, double v) {
  if (c.present()) c[i] = v;
}

void write_one(const BatchOut& out, std::size_t i, const Station& s, bool ok) {
  put(out.lon_grads, i, ok ? s.grads.lon : kNaN);
  put(out.lat_grads, i, ok ? s.grads.lat : kNaN);
  put(out.lon_degrees, i, ok ? s.degrees.lon : kNaN);
  put(out.lat_degrees, i, ok ? s.degrees.lat : kNaN);
  put(out.height, i, ok ? s.height : kNaN);
  if (out.zone.present()) out.zone[i] = ok ? s.utm.zone : -1;
  if (out.south.present()) {
    out.south[i] = ok && s.utm.hemisphere == Hemisphere::south ? 1 : 0;
  }
  put(out.easting, i, ok ? s.utm.easting : kNaN);
  put(out.northing, i, ok ? s.utm.northing : kNaN);
  put(out.x, i, ok ? s.xyz.x : kNaN);
  put(out.y, i, ok ? s.xyz.y : kNaN);
  put(out.z, i, ok ? s.xyz.z : kNaN);
  put(out.scale, i, ok ? s.scale : kNaN);
  put(out.convergence, i, ok ? s.convergence : kNaN);
}

}  // namespace

std::size_t convert_batch(const Converter& converter, Input from,
                          const BatchIn& in, const BatchOut& out,
                          std::size_t count, unsigned threads) {
  const Converter c(converter.method(), converter.zoning(), forms_of(out));
  std::atomic<std::size_t> refused{0};
  lib::run_chunked(count, threads, kChunk,
                   [&](std::size_t begin, std::size_t end) {
                     std::size_t mine = 0;
                     Station s;
                     for (std::size_t i = begin; i < end; ++i) {
                       const Status st = convert_one(c, from, in, i, s);
                       write_one(out, i, s, st == Status::ok);
                       if (out.status.present()) out.status[i] = st;
                       if (st != Status::ok) ++mine;
                     }
                     refused += mine;
                   });
  return refused.load();
}

}  // namespace utmgeo3d
