// The operations every prompt, report line, answer and record goes through:
// the four units, line writing, reads with their handled outcomes, opening
// and closing files by name, and the two ways a run ends. The dialog sees
// textio through this header alone: it brings the text variables
// (FixedText), the read items and the layouts with it, and the count of
// fields written as asterisks.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "textio/fields/asterisks.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"
#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"
#include "textio/read/line_input.h"
#include "textio/read/outcome.h"
#include "textio/units/fast_paths.h"
#include "textio/units/record_log.h"
#include "textio/units/status_line.h"
#include "textio/units/thread_count.h"
#include "textio/units/unit.h"
#include "textio/units/where.h"

namespace textio {

// The four units as the statements name them (io.console); the units
// themselves belong to Io alone.
enum class UnitId : std::uint8_t { keyboard, console, data, result };

class Io {
 public:
  // Connects unit 5 to `in` and unit 6 to `out`; the run-time error stop
  // writes to `err`.
  Io(int in, int out, int err);
  // An Io for a worker of a file run: what it writes to the console and
  // the result file is kept in `log`, nothing reaches standard error, and
  // its data unit reads only what begin_piece gives it. No unit is
  // connected to a file.
  explicit Io(RecordLog& log);
  Io(const Io&) = delete;
  Io& operator=(const Io&) = delete;

  static inline const UnitId keyboard = UnitId::keyboard;  // unit 5
  static inline const UnitId console = UnitId::console;    // unit 6
  static inline const UnitId data = UnitId::data;          // unit 10
  static inline const UnitId result = UnitId::result;      // unit 11

  // What the dialog reads of its units: the bytes of the data file taken
  // so far, its size when it is a regular file (else 0), the line of the
  // last byte taken, and a unit's file name.
  std::uint64_t data_offset() const { return unit_of(data).input().offset(); }
  std::uint64_t data_size() const { return unit_of(data).regular_size(); }
  std::uint64_t data_line_of_last_taken() const {
    return unit_of(data).input().line_of_last_taken();
  }
  std::string_view file_name(UnitId id) const { return unit_of(id).name(); }
  bool connected(UnitId id) const { return unit_of(id).connected(); }
  bool console_on_terminal() const { return unit_of(console).terminal(); }

  // A free-form output line: a blank, the text, and an integer right-aligned
  // in 11 positions when one is given.
  void wrfree(UnitId id, std::string_view text,
              Where where = Where::current()) {
    Unit& unit = unit_of(id);
    if (!writable(unit, where)) return;
    const std::size_t size = text.size() + 2;
    // Fast: built in the unit's block when it has room; careful: built on
    // the side and copied in (wrfree_careful).
    char* const room = fast_paths_on() ? unit.output().room(size) : nullptr;
    if (room == nullptr) {
      wrfree_careful(unit, text, where);
      return;
    }
    count_fast_path(FastPath::line_in_place);
    room[0] = ' ';
    std::memcpy(room + 1, text.data(), text.size());
    room[size - 1] = '\n';
    commit_record(unit, size, where);
  }
  void wrfree(UnitId id, std::string_view text, std::int32_t value,
              Where where = Where::current());
  // A line with a layout known only when the program runs, built aside by
  // the careful builder and copied into the unit's block.
  void wrlayout(UnitId id, const Layout& layout,
                std::initializer_list<OutItem> items,
                Where where = Where::current());
  // The same with a layout constant, whose line is built with its steps
  // fixed while the program compiles.
  template <const Layout& kLayout>
  void wrlayout(UnitId id, std::initializer_list<OutItem> items,
                Where where = Where::current()) {
    Unit& unit = unit_of(id);
    if (!writable(unit, where)) return;
    const std::span<const OutItem> list(items.begin(), items.size());
    if (!fast_paths_on()) [[unlikely]] {
      write_careful(unit, kLayout, list, where);
      return;
    }
    if (char* room = unit.output().room(kLineRoom)) {
      count_fast_path(FastPath::line_in_place);
      commit_record(unit, build_line<kLayout>(list, room, memo_), where);
      return;
    }
    char line[kLineRoom];
    write_record(unit, line, build_line<kLayout>(list, line, memo_), where);
  }

  // A file run on threads (dialog/file_run.h), for a worker's Io: from
  // now on keeps what it writes in `log` and reads `bytes` as the data
  // file; at the end of the piece puts what each unit's block holds into
  // the log, which takes anything; and whether a read met the end of the
  // bytes, where the data file goes on.
  void begin_piece(RecordLog& log, std::string_view bytes);
  void end_piece();
  bool data_end_mark() const;
  // For the dialog's own Io: writes the records of `log`, the result
  // unit's and then the console's, the same bytes as the statements that
  // logged them. A file or pipe takes each unit's records in one write (a
  // signal or a refusal leaves whole records); a terminal, a unit before
  // its first record, and every unit with the fast paths off take them
  // one by one, in the order they were logged.
  void write_logged(const RecordLog& log);
  // The data unit read in pieces of whole lines by the thread of a file
  // run that writes (InputBuffer::take_lines), and pieces given back to it
  // for the serial path (InputBuffer::put_back).
  struct DataPiece {
    bool more;                 // the data may go on after the piece
    std::uint64_t first_line;  // of the data file
    bool after_line_feed;      // the byte before the piece ended a line
  };
  [[nodiscard]] DataPiece take_data_piece(std::size_t least,
                                          std::string& bytes);
  void put_back_data(std::string_view bytes, bool line_feed_before);

  // Reads; an outcome in `handles` is returned, any other ends the run
  // through the run-time error stop and the read returns `stopped`.
  [[nodiscard]] Outcome read_free_form(UnitId id,
                                       std::initializer_list<Item> items,
                                       Handles handles,
                                       Where where = Where::current());
  [[nodiscard]] Outcome read_free_form(UnitId id, std::span<const Item> items,
                                       Handles handles,
                                       Where where = Where::current());
  [[nodiscard]] Outcome read_line(UnitId id, std::size_t width, TextRef text,
                                  Handles handles,
                                  Where where = Where::current());
  // Line input of a whole line, however long, of which `capacity` bytes are
  // kept.
  [[nodiscard]] Outcome read_whole_line(UnitId id, std::size_t capacity,
                                        WholeLine& line, Handles handles,
                                        Where where = Where::current());
  // Why the last read ended in `error` or `end`.
  const ReadFailure& last_failure() const { return failure_; }

  // Whether opening creates a missing file.
  enum class Create { no, yes };
  // The longest path the system opens: PATH_MAX counts the null after it.
  static constexpr std::size_t kLongestPath = PATH_MAX - 1;
  // Connects unit 10 or 11 to the file named `name` (trailing blanks are not
  // part of the path). A failure, a path longer than kLongestPath among
  // them, ends the run.
  void open_file(UnitId id, std::string_view name, Create create,
                 Where where = Where::current());
  // The same with a name read whole; `name` should have been read with a
  // capacity of kLongestPath, so that a longer one is told by its length.
  void open_file(UnitId id, const WholeLine& name, Create create,
                 Where where = Where::current());
  // Disconnects the unit, writing out its pending output; nothing happens
  // for a unit that is not connected.
  void close_file(UnitId id, Where where = Where::current());

  // Ends the run normally: pending output written, files closed, status 0.
  void stop_plain(Where where = Where::current()) { stop(0, where); }
  // Ends the run the same way with another exit status.
  void stop(int status, Where where = Where::current());
  // Writes one line to standard error.
  void report(std::string_view line);
  // The run-time error stop: the location line and the message line on
  // standard error, pending output written, files closed, status 2.
  // `unit_name` replaces the unit's own name (empty for a failed open).
  void error_stop(Where where, UnitId id, std::string_view message) {
    error_stop(where, unit_of(id), message);
  }

  // A status line on standard error, when that is a terminal. It is erased
  // before anything else goes to standard error and when the run ends.
  StatusLine& status_line() { return status_line_; }

  // Once the run has ended, every operation does nothing and every read
  // returns `stopped`.
  bool stopped() const { return stopped_; }
  int exit_status() const { return exit_status_; }

 private:
  Unit& unit_of(UnitId id) { return units_[static_cast<std::size_t>(id)]; }
  const Unit& unit_of(UnitId id) const {
    return units_[static_cast<std::size_t>(id)];
  }
  void error_stop(Where where, const Unit& unit, std::string_view message);
  void error_stop(Where where, const Unit& unit, std::string_view unit_name,
                  std::string_view message);
  void open_unit(Unit& unit, std::string_view name, Create create, Where where);
  // False when the run has ended or the unit may not be written (which
  // ends the run).
  bool writable(Unit& unit, Where where) {
    if (stopped_) return false;
    if (unit.access() != Access::read_only) return true;
    refuse_write(unit, where);
    return false;
  }
  void refuse_write(Unit& unit, Where where);
  void write_record(Unit& unit, const char* line, std::size_t size,
                    Where where);
  // Takes the record built at unit.output().room() as written.
  void commit_record(Unit& unit, std::size_t size, Where where) {
    if (!unit.output().commit(size, where)) [[unlikely]] {
      report_refusal(unit, where);
    }
  }
  // The system refused the unit's output: the run-time error stop.
  void report_refusal(Unit& unit, Where where);
  // The records of `log` written one by one, but for the streams already
  // `written` whole.
  void write_logged_records(const RecordLog& log, std::array<bool, 2> written);
  // The careful line builder, the line built aside and copied into the
  // unit's block: wrlayout with every fast path off, or with a layout that
  // is not a constant.
  void write_careful(Unit& unit, const Layout& layout,
                     std::span<const OutItem> items, Where where);
  // wrfree for a line that is not built in the unit's block.
  void wrfree_careful(Unit& unit, std::string_view text, Where where);
  // What every read does around `read(unit.input())`: nothing once the run
  // has ended, a unit opened for writing refused, and an outcome the
  // statement does not handle sent to the run-time error stop.
  template <typename Read>
  Outcome run_read(Unit& unit, Handles handles, Where where, Read read);
  // Closes every unit after the error stop's lines.
  void close_everything(Where where);
  // The location line and the message line on standard error.
  void write_error_lines(Where where, const Unit& unit,
                         std::string_view unit_name, std::string_view message);
  Unit* other_file_unit(const Unit& unit);
  // Stops the run, closing `fd`, when the file opened for `unit` is already
  // in use through another unit (or cannot be asked).
  [[nodiscard]] bool refuse_in_use(Unit& unit, int fd, Where where);
  // Ends the run when a path of `length` bytes is too long to open, or was
  // not kept whole.
  bool refuse_long_path(Unit& unit, std::uint64_t length, bool kept_whole,
                        Where where);

  std::array<Unit, 4> units_{Unit{5}, Unit{6}, Unit{10}, Unit{11}};
  int err_fd_;
  StatusLine status_line_;
  // Digits of values written before, for the same values in later lines.
  FieldMemo memo_;
  bool stopped_ = false;
  int exit_status_ = 0;
  ReadFailure failure_;
};

}  // namespace textio
