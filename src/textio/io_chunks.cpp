// Io's side of a file run on threads: a worker's Io, which keeps its lines
// in a log, and the data unit of the dialog's own Io, read in pieces of
// whole lines for the workers.

#include <algorithm>
#include <array>

#include "textio/io.h"

namespace textio {
namespace {

// The unit of each stream of a log.
constexpr std::array<UnitId, 2> kLoggedUnits = {UnitId::console,
                                                UnitId::result};

// The statement that wrote the first record of `stream`, which has one.
Where first_where(const RecordLog& log, std::uint32_t stream) {
  return std::find_if(
             log.records.begin(), log.records.end(),
             [stream](const LoggedRecord& r) { return r.stream == stream; })
      ->where;
}

}  // namespace

Io::Io(RecordLog& log) : err_fd_(-1), status_line_(-1) { begin_piece(log, {}); }

void Io::begin_piece(RecordLog& log, std::string_view bytes) {
  unit_of(console).output().attach_log(log, RecordLog::kConsole);
  unit_of(result).output().attach_log(log, RecordLog::kResult);
  unit_of(data).input().attach_text(bytes);
}

void Io::end_piece() {
  // A unit writing into a log is never refused: its flush cannot fail.
  (void)unit_of(console).output().flush();
  (void)unit_of(result).output().flush();
}

void Io::write_logged(const RecordLog& log) {
  std::array<bool, 2> whole{};
  // The records first: while a slow reader of the console holds a piece's
  // report back, the piece's records are in the file already.
  for (const std::uint32_t stream : {RecordLog::kResult, RecordLog::kConsole}) {
    Unit& unit = unit_of(kLoggedUnits[stream]);
    whole[stream] = fast_paths_on() && unit.output().takes_runs();
    if (stopped_ || !whole[stream] || log.bytes[stream].empty()) continue;
    count_fast_path(FastPath::whole_piece);
    // A refusal names the statement of the stream's first record, as a
    // unit that may not be written does.
    const std::string& bytes = log.bytes[stream];
    write_record(unit, bytes.data(), bytes.size(), first_where(log, stream));
  }
  if (!whole[RecordLog::kConsole] || !whole[RecordLog::kResult]) {
    write_logged_records(log, whole);
  }
}

// In the order logged, so that a terminal that takes both units shows
// their lines as one thread writes them.
void Io::write_logged_records(const RecordLog& log,
                              std::array<bool, 2> written) {
  std::array<const char*, 2> next = {log.bytes[0].data(), log.bytes[1].data()};
  for (const LoggedRecord& record : log.records) {
    const char* const bytes = next[record.stream];
    next[record.stream] += record.size;
    if (written[record.stream]) continue;
    write_record(unit_of(kLoggedUnits[record.stream]), bytes, record.size,
                 record.where);
    if (stopped_) return;
  }
}

bool Io::data_end_mark() const { return unit_of(data).input().end_mark(); }

Io::DataPiece Io::take_data_piece(std::size_t least, std::string& bytes) {
  InputBuffer& in = unit_of(data).input();
  const std::uint64_t first_line = in.line();
  const bool after_line_feed = in.after_line_feed();
  return {in.take_lines(least, bytes), first_line, after_line_feed};
}

void Io::put_back_data(std::string_view bytes, bool line_feed_before) {
  unit_of(data).input().put_back(bytes, line_feed_before);
}

}  // namespace textio
