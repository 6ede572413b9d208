// Io's side of a file run on threads: a worker's Io, which keeps its lines
// in a log, and the data unit of the dialog's own Io, read in pieces of
// whole lines for the workers.

#include "textio/io.h"

namespace textio {

Io::Io(RecordLog& log) : err_fd_(-1), status_line_(-1) { log_to(log); }

void Io::log_to(RecordLog& log) {
  unit_of(console).output().attach_log(log, RecordLog::kConsole);
  unit_of(result).output().attach_log(log, RecordLog::kResult);
}

void Io::attach_data_text(std::string_view bytes) {
  unit_of(data).input().attach_text(bytes);
}

void Io::flush_log() {
  // A unit writing into a log is never refused: its flush cannot fail.
  (void)unit_of(console).output().flush();
  (void)unit_of(result).output().flush();
}

void Io::end_lent() {
  unit_of(console).output().end_lent();
  unit_of(result).output().end_lent();
}

void Io::write_logged(const RecordLog& log) {
  if (stopped_) return;
  Unit* const units[2] = {&unit_of(console), &unit_of(result)};
  const char* next[2] = {log.bytes[RecordLog::kConsole].data(),
                         log.bytes[RecordLog::kResult].data()};
  // A unit that may not be written stops the run at its first record, as
  // write_record has it.
  const bool writable_units = units[0]->access() != Access::read_only &&
                              units[1]->access() != Access::read_only;
  for (const LoggedRecord& record : log.records) {
    Unit& unit = *units[record.stream];
    const char* const bytes = next[record.stream];
    next[record.stream] += record.size;
    if (!writable_units) [[unlikely]] {
      write_record(unit, bytes, record.size, record.where);
      if (stopped_) return;
      continue;
    }
    if (!unit.output().write_lent(bytes, record.size, record.where))
        [[unlikely]] {
      // The error stop writes out what each block holds: the records of
      // the other unit before this one among them.
      end_lent();
      report_refusal(unit, record.where);
      return;
    }
  }
  end_lent();
}

std::uint64_t Io::data_line() const { return unit_of(data).input().line(); }

bool Io::data_end_mark() const { return unit_of(data).input().end_mark(); }

bool Io::take_data_lines(std::size_t least, std::string& piece) {
  return unit_of(data).input().take_lines(least, piece);
}

void Io::put_back_data(std::string_view bytes, bool line_feed_before) {
  unit_of(data).input().put_back(bytes, line_feed_before);
}

bool Io::data_after_line_feed() const {
  return unit_of(data).input().after_line_feed();
}

}  // namespace textio
