#include "dialog/file_run.h"

#include <cstdint>
#include <memory>
#include <string>

#include "dialog/conversions.h"
#include "pipeline/ordered_map.h"
#include "pipeline/program_plan.h"
#include "textio/io.h"

namespace dialog {
namespace {

// Pieces live at once, whatever the thread count: with pieces of 16 KiB
// and their console lines and result records (about 17 times their
// bytes), a few megabytes. More threads than pieces would find nothing to
// convert.
constexpr std::size_t kLivePieces = 8;

// Whole lines of the data file and what a worker made of them.
struct Piece {
  std::string bytes;
  std::uint64_t first_line = 0;  // of the data file
  bool after_line_feed = false;  // the byte before the piece ended a line
  // Every record of the piece was read with a value for each item and
  // converted; the log then holds its lines.
  bool converted = false;
  std::uint64_t stations = 0;
  State after;  // the state after the piece's last record
  // What the piece's records took on trust, by the piece's own lines.
  RunSummary summary;
  textio::RecordLog log;
};

// What a thread keeps from one piece to the next: an Io that a piece
// stopped is not taken again.
struct Worker {
  std::unique_ptr<textio::Io> io;
};

// Steps a private copy of the dialog, from `entry`, over the records of
// `piece`.
void convert_piece(const State& entry, Worker& worker, Piece& piece) {
  piece.converted = false;
  piece.stations = 0;
  piece.log.clear();
  if (worker.io == nullptr || worker.io->stopped()) {
    worker.io = std::make_unique<textio::Io>(piece.log);
  }
  textio::Io& io = *worker.io;
  io.begin_piece(piece.log, piece.bytes);
  Dialog d{io, entry};
  while (io.data_offset() < piece.bytes.size()) {
    // A read that went on past the piece's bytes met their end where the
    // file goes on.
    if (dispatch(d) != Step::after_conversion || io.stopped() ||
        io.data_end_mark()) {
      return;
    }
    // An item that the piece's first record kept (a null value, a slash)
    // holds the value of a record before the piece, which only the serial
    // path knows. From then on every item has been read in the piece.
    if (piece.stations == 0 && io.last_failure().item_kept) return;
    d.progress.station_converted();
    ++piece.stations;
  }
  io.end_piece();
  piece.after = d.s;
  piece.summary = d.summary;
  piece.converted = true;
}

// The file run as a job of the ordered map: the dialog's thread reads
// pieces from the data unit and writes their lines; a piece not converted
// on its own stops the map and goes back to the data unit, with those
// read after it, for the serial path.
class FileRunJob {
 public:
  using Piece = dialog::Piece;
  using Worker = dialog::Worker;

  explicit FileRunJob(Dialog& d) : d_(d), entry_(d.s) {}

  pipeline::Read read(Piece& piece) {
    const textio::Io::DataPiece taken =
        d_.io.take_data_piece(d_.plan.chunk_bytes, piece.bytes);
    if (piece.bytes.empty()) return pipeline::Read::none;
    piece.first_line = taken.first_line;
    piece.after_line_feed = taken.after_line_feed;
    return taken.more ? pipeline::Read::piece : pipeline::Read::last;
  }

  void convert(Worker& worker, Piece& piece) const {
    convert_piece(entry_, worker, piece);
  }

  pipeline::Write write(Piece& piece) {
    if (!piece.converted) {
      serial_bytes_ = piece.bytes.size();
      return pipeline::Write::stop;
    }
    d_.io.write_logged(piece.log);
    for (std::uint64_t i = 0; i < piece.stations; ++i) {
      d_.progress.station_converted();
    }
    if (piece.stations > 0) d_.s = piece.after;
    d_.summary.add(piece.summary, piece.first_line - 1);
    return d_.io.stopped() ? pipeline::Write::stop : pipeline::Write::more;
  }

  void give_back(Piece& piece) {
    if (given_back_.empty()) given_after_line_feed_ = piece.after_line_feed;
    given_back_ += piece.bytes;
  }

  // After a stop: the pieces given back return to the data unit, and the
  // bytes of the first of them, which the serial path is to read.
  std::uint64_t return_given_back() {
    d_.io.put_back_data(given_back_, given_after_line_feed_);
    return serial_bytes_;
  }

 private:
  Dialog& d_;
  const State entry_;
  std::string given_back_;
  bool given_after_line_feed_ = false;
  std::uint64_t serial_bytes_ = 0;
};

}  // namespace

bool worth_chunks(const Dialog& d) {
  const std::uint64_t size = d.io.data_size();
  if (d.plan.threads < 2 || size == 0) return false;
  const std::uint64_t from = d.io.data_offset();
  return size > from && size - from >= d.plan.least_bytes;
}

Step convert_in_chunks(Dialog& d) {
  textio::Io& io = d.io;
  for (;;) {
    FileRunJob job(d);
    if (pipeline::run(job,
                      pipeline::program_plan(d.plan.threads, kLivePieces)) ==
        pipeline::Write::more) {
      // The serial path goes on from the end of the last piece: the end of
      // the data, or a line the input cut short.
      return Step::dispatch;
    }
    if (io.stopped()) return Step::finished;
    // The serial path reads the piece that was not converted on its own, a
    // record at a time, to its end at least; the threads take over again
    // from where its last record ended.
    const std::uint64_t edge = io.data_offset() + job.return_given_back();
    while (io.data_offset() < edge) {
      const Step next = dispatch(d);
      if (next != Step::after_conversion) return next;
      d.progress.station_converted();
    }
  }
}

}  // namespace dialog
