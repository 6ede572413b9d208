/*
 * Converts columns of stations on several threads. run_batch first builds a converter that
 * computes just the forms the present output columns need, then passes a BatchJob through the
 * ordered map: read cuts the rows into consecutive chunks, convert fills the same rows of the
 * output columns, and write adds up the refusals. The threads share the columns but work on
 * disjoint rows, so convert takes no lock.
 */
#include "utmgeo3d/batch.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "lib/batch_threads.h"
#include "lib/station_steps.h"
#include "pipeline/ordered_map.h"

namespace utmgeo3d {
namespace {

// Chunks live at once for each thread: room for the others to go on while
// the chunk next in order is still being converted.
constexpr std::size_t kLiveChunksPerThread = 4;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The forms the present output columns need.
Forms forms_of(const BatchOut& out) {
  // The grads and height columns ask for no form, because both methods fill these in whatever
  // forms are wanted.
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

// An absent third column stands for height 0, or for Z = 0 when the input is geocentric.
double value_or_zero(const Column<const double>& c, std::size_t i) {
  return c.present() ? c[i] : 0.0;
}

// Calls the lib functions, not the Converter's members, which would reset the Station for each
// row. Values left from an earlier row can therefore remain in `s`, so forms_of must ask for
// whatever a present column reads.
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
      // Without a zone column the zone is 0, the number of UPS: the exact method then reads the
      // row as polar, and the legacy method refuses it with beyond_utm.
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

// Refused rows are written too, so that no present column keeps an undefined value and no leftover
// of the reused Station gets out. Their zone is -1, since 0 would read as UPS; their south is 0,
// the same as for a northern station.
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

// The stations as the pieces of an ordered map: reading one hands out the
// next chunk's range, any thread converts it into its own rows of the
// columns, and writing it counts its refusals.
class BatchJob {
 public:
  // The rows [begin, end) of one chunk. The thread converting them counts refusals here, not in
  // the job's total, which it would share with other threads.
  struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t refused = 0;
  };
  struct Worker {
    Station station;
  };

  // The job keeps references to the converter and the columns' records, so these must outlive the
  // run. `chunk` must be above zero: read would otherwise never advance, and plan_of divides by
  // it.
  BatchJob(const Converter& converter, Input from, const BatchIn& in,
           const BatchOut& out, std::size_t count, std::size_t chunk)
      : converter_(converter),
        from_(from),
        in_(in),
        out_(out),
        count_(count),
        chunk_(chunk) {}

  pipeline::Read read(Piece& piece) {
    if (next_ == count_) return pipeline::Read::none;
    piece.begin = next_;
    // Comparing what remains with the chunk size keeps the sum from overflowing or passing the
    // count. With 40 000 stations and chunks of 16 384 the pieces are [0, 16 384), [16 384, 32
    // 768) and [32 768, 40 000), the third returned as the last.
    next_ = count_ - next_ > chunk_ ? next_ + chunk_ : count_;
    piece.end = next_;
    return next_ == count_ ? pipeline::Read::last : pipeline::Read::piece;
  }

  void convert(Worker& worker, Piece& piece) const {
    std::size_t refused = 0;
    for (std::size_t i = piece.begin; i < piece.end; ++i) {
      const Status st = convert_one(converter_, from_, in_, i, worker.station);
      write_one(out_, i, worker.station, st == Status::ok);
      if (out_.status.present()) out_.status[i] = st;
      if (st != Status::ok) ++refused;
    }
    // Assigned, not added to, so that a Piece used again carries over no earlier count.
    piece.refused = refused;
  }

  pipeline::Write write(Piece& piece) {
    refused_ += piece.refused;
    return pipeline::Write::more;
  }
  // Never called: no write stops a batch.
  void give_back(Piece& /*piece*/) {}

  [[nodiscard]] std::size_t refused() const { return refused_; }

 private:
  const Converter& converter_;
  const Input from_;
  const BatchIn& in_;
  const BatchOut& out_;
  const std::size_t count_;
  const std::size_t chunk_;
  std::size_t next_ = 0;
  std::size_t refused_ = 0;
};

// For 40 000 stations in chunks of 16 384 the division rounds up to 3 chunks, so 8 wanted threads
// become 3, with 3 x 4 = 12 chunks live. An empty batch has 0 chunks and still gets one thread.
// hardware_concurrency may return 0 when it cannot tell, hence the other lower bound.
pipeline::Plan plan_of(const lib::BatchThreads& how, std::size_t count) {
  const std::size_t chunks = (count + how.chunk - 1) / how.chunk;
  const unsigned wanted =
      how.threads != 0 ? how.threads
                       : std::max(1U, std::thread::hardware_concurrency());
  // One thread for each chunk at most: the rest would find nothing to do.
  const std::size_t threads =
      std::max<std::size_t>(std::min<std::size_t>(wanted, chunks), 1);
  return {static_cast<unsigned>(threads), threads * kLiveChunksPerThread,
          how.start_thread, nullptr};
}

}  // namespace

namespace lib {

std::size_t run_batch(const Converter& converter, Input from, const BatchIn& in,
                      const BatchOut& out, std::size_t count,
                      const BatchThreads& how) {
  // Keeps the caller's method and zoning but replaces its forms. The job refers to this local,
  // which lives until the run has ended.
  const Converter c(converter.method(), converter.zoning(), forms_of(out));
  BatchJob job(c, from, in, out, count, how.chunk);
  (void)pipeline::run(job, plan_of(how, count));
  return job.refused();
}

}  // namespace lib

std::size_t convert_batch(const Converter& converter, Input from,
                          const BatchIn& in, const BatchOut& out,
                          std::size_t count, unsigned threads) {
  return lib::run_batch(converter, from, in, out, count, {threads});
}

}  // namespace utmgeo3d
