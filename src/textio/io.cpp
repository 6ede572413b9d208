/*
 * Carries out the line writes, the reads and the two ways of ending a run over the four units.
 * Lines built aside go through write_record, and reads go through run_read, which hands an outcome
 * back or turns it into the error stop. Both lead to error_stop when something is refused; once it
 * or stop has set stopped_, later writes and reads leave the units alone. Whichever ending
 * completes first fixes the exit status.
 */
#include "textio/io.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "textio/units/system_calls.h"

namespace textio {
namespace {

constexpr std::string_view kErrorBanner = "Run-time error: ";

// "src/a.cpp" gives "a.cpp"; a path without a slash is returned whole. The result views the
// caller's characters.
std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Io::Io(int in, int out, int err) : err_fd_(err), status_line_(err) {
  unit_of(keyboard).connect_standard(in, "stdin", Access::read_only);
  unit_of(console).connect_standard(out, "stdout", Access::write_only);
}

void Io::write_record(Unit& unit, const char* line, std::size_t size,
                      Where where) {
  if (!writable(unit, where)) return;
  if (!unit.output().write_record(line, size, where)) {
    report_refusal(unit, where);
  }
}

void Io::refuse_write(Unit& unit, Where where) {
  error_stop(where, unit, "Cannot write to file opened for READ");
}

void Io::report_refusal(Unit& unit, Where where) {
  error_stop(where, unit, std::strerror(unit.output().failure_errno()));
}

void Io::wrfree_careful(Unit& unit, std::string_view text, Where where) {
  std::string line;
  line.reserve(text.size() + 2);
  line += ' ';
  line += text;
  line += '\n';
  write_record(unit, line.data(), line.size(), where);
}

void Io::wrfree(UnitId id, std::string_view text, std::int32_t value,
                Where where) {
  Unit& unit = unit_of(id);
  // Every 32-bit value fits the 11 positions, so the field never overflows.
  std::array<char, 11> digits{};
  const auto [end, ec] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  // For -42, n is 3, so 8 blanks go before the digits and the number ends in the eleventh
  // position.
  const auto n = static_cast<std::size_t>(end - digits.data());
  std::string line;
  // The 14 are the leading blank, the blank after the text, the 11 positions and the line feed.
  line.reserve(text.size() + 14);
  line += ' ';
  line += text;
  line += ' ';
  line.append(11 - n, ' ');
  line.append(digits.data(), n);
  line += '\n';
  write_record(unit, line.data(), line.size(), where);
}

void Io::wrlayout(UnitId id, const Layout& layout,
                  std::initializer_list<OutItem> items, Where where) {
  Unit& unit = unit_of(id);
  // write_record checks this again; checking here first avoids building a line that would not be
  // written.
  if (!writable(unit, where)) return;
  write_careful(unit, layout,
                std::span<const OutItem>(items.begin(), items.size()), where);
}

void Io::write_careful(Unit& unit, const Layout& layout,
                       std::span<const OutItem> items, Where where) {
  char line[kMaxLine];
  // The builder fills `line` while the arguments are evaluated, so the bytes are in place before
  // write_record starts.
  write_record(unit, line, format_line_careful(layout, items, line), where);
}

Outcome Io::read_free_form(UnitId id, std::initializer_list<Item> items,
                           Handles handles, Where where) {
  return read_free_form(id, std::span<const Item>(items.begin(), items.size()),
                        handles, where);
}

Outcome Io::read_free_form(UnitId id, std::span<const Item> items,
                           Handles handles, Where where) {
  return run_read(unit_of(id), handles, where, [&](InputBuffer& in) {
    return textio::read_free_form(in, items, failure_);
  });
}

Outcome Io::read_line(UnitId id, std::size_t width, TextRef text,
                      Handles handles, Where where) {
  return run_read(unit_of(id), handles, where, [&](InputBuffer& in) {
    return textio::read_line(in, width, text, failure_);
  });
}

Outcome Io::read_whole_line(UnitId id, std::size_t capacity, WholeLine& line,
                            Handles handles, Where where) {
  return run_read(unit_of(id), handles, where, [&](InputBuffer& in) {
    return textio::read_whole_line(in, capacity, line, failure_);
  });
}

// The callable stores the reason for a failed read in failure_, which is then used both to decide
// whether the statement handles the outcome and as the message of the error stop. A write-only
// unit is never read: it yields an error outcome, which the statement may handle like any other.
template <typename Read>
Outcome Io::run_read(Unit& unit, Handles handles, Where where, Read read) {
  if (stopped_) return Outcome::stopped;
  Outcome outcome = Outcome::error;
  if (unit.access() == Access::write_only) {
    failure_ = {"Cannot read from file opened for WRITE", unit.input().line()};
  } else {
    outcome = read(unit.input());
  }
  if (handles_outcome(handles, outcome, failure_.system)) return outcome;
  error_stop(where, unit, failure_.message);
  return Outcome::stopped;
}

void Io::error_stop(Where where, const Unit& unit, std::string_view message) {
  error_stop(where, unit, unit.name(), message);
}

void Io::error_stop(Where where, const Unit& unit, std::string_view unit_name,
                    std::string_view message) {
  // Only the first error is told and sets the status; a later one changes nothing.
  if (stopped_) return;
  status_line_.erase();
  write_error_lines(where, unit, unit_name, message);
  // Set before the units are closed, so the run already counts as ended during the closing.
  stopped_ = true;
  exit_status_ = 2;
  // Output still held in a buffer follows the two lines; records written
  // before the error stay in the result file.
  close_everything(where);
}

void Io::write_error_lines(Where where, const Unit& unit,
                           std::string_view unit_name,
                           std::string_view message) {
  // Both lines are gathered in one string and handed over in a single call.
  std::string text = "At line " + std::to_string(where.line()) + " of file ";
  text += base_name(where.file_name());
  text += " (unit = " + std::to_string(unit.number()) + ", file = '";
  text += unit_name;
  text += "')\n";
  text += kErrorBanner;
  text += message;
  text += '\n';
  // Nothing more can be told when standard error refuses the lines.
  (void)sys::write_fully(err_fd_, text);
}

void Io::report(std::string_view line) {
  std::string text(line);
  text += '\n';
  status_line_.erase();
  (void)sys::write_fully(err_fd_, text);
}

void Io::stop(int status, Where where) {
  if (stopped_) return;
  status_line_.erase();
  for (const UnitId id : {data, result, console}) {
    close_file(id, where);
    // A close that fails can end the run through error_stop. Returning here keeps its status 2
    // from being overwritten by `status`.
    if (stopped_) return;
  }
  stopped_ = true;
  exit_status_ = status;
}

void Io::close_everything(Where where) {
  for (const UnitId id : {data, result, console, keyboard}) {
    Unit* const unit = &unit_of(id);
    // The name is copied and an earlier refusal noted before close, which may change the unit's
    // state. The failure is written directly and not through error_stop, which would return at
    // once because stopped_ is already set.
    const std::string name(unit->name());
    const bool told = unit->output().refused();
    int error = 0;
    // Output held back until the stop and then refused is lost too: told
    // after the stop's own lines, in their form, unless the stop was that
    // refusal.
    if (!unit->close(error) && !told) {
      write_error_lines(where, *unit, name, std::strerror(error));
    }
  }
}

}  // namespace textio
