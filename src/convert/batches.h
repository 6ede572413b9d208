// The filter on several threads: the lines of a long regular input file
// are read in batches by the calling thread, converted by workers, and
// written out in input order by the calling thread, with the messages of
// the lines that were not converted, so that the output, standard error
// and the exit status are those of one thread. A file or a pipe takes a
// batch's lines in one write; a co-process or a terminal takes them as
// one thread writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/line_core.h"
#include "convert/line_source.h"
#include "convert/options.h"
#include "convert/sink.h"
#include "convert/station.h"

namespace convert {

// How converting one input ended.
enum class AfterInput {
  more,           // the input ended: on to the next
  stop_bad_line,  // --strict met a line that was not converted
  stop_failed,    // the input could not be read, or the output written
};

// Says why line `number` of the input shown as `shown` was not converted.
void say_line_error(std::string_view shown, std::uint64_t number,
                    const LineError& error);

// The rules every line follows, on one thread or several. A line read:
// converted into `out`, or a line too long for the reader as its error
// line.
// These three are asked of every line: inline, they cost no calls.
inline LineResult convert_read_line(const Options& o, Worker& worker,
                                    bool too_long, std::string_view line,
                                    char* out) {
  return too_long ? too_long_line(o, out) : convert_line(o, worker, line, out);
}
// A line not converted is said, with its number, before anything of its
// output; --strict stops the input there, nothing of the line written.
[[nodiscard]] inline AfterInput say_if_bad(const Options& o,
                                           const LineError& error,
                                           std::string_view shown,
                                           std::uint64_t number,
                                           bool& bad_lines) {
  if (!error) return AfterInput::more;
  bad_lines = true;
  say_line_error(shown, number, error);
  return o.strict ? AfterInput::stop_bad_line : AfterInput::more;
}
// The line's `size` bytes at sink.room() are taken; a refused output stops.
[[nodiscard]] inline AfterInput commit_line(Sink& sink, std::size_t size) {
  sink.commit(size);
  return sink.failure_errno() != 0 ? AfterInput::stop_failed : AfterInput::more;
}
// The input could not be read: said, and the input stops.
[[nodiscard]] AfterInput input_failed(std::string_view shown, int error);

// Converts every line of `source` (the input shown as `shown`) into `sink`
// on `threads` threads; `bad_lines` is set when a line was not converted.
AfterInput convert_in_batches(const Options& o, unsigned threads,
                              LineSource& source, const std::string& shown,
                              Sink& sink, bool& bad_lines);

}  // namespace convert
