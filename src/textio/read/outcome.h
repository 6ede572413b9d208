// How a read ends, and which of its outcomes a read statement handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace textio {

enum class Outcome {
  ok,       // every item was read, or left unchanged by a null value
  error,    // a bad value, or the system failed to deliver input
  end,      // the input ended before the read was finished
  stopped,  // an outcome the statement does not handle ended the run
};

// The outcomes a read statement handles itself; the others go to the
// run-time error stop. An `error` that the system's failure to deliver
// input caused is handled only by a statement that handles `every`
// outcome: one that would ask again would meet the same failure again.
enum class Handles {
  none = 0,
  error = 1,
  end = 2,
  every = 7,  // error, end and the system's failure
};

constexpr bool handles_outcome(Handles h, Outcome o, bool system_failure) {
  const int bits = static_cast<int>(h);
  const int error_bits = system_failure ? 4 : 1;
  return o == Outcome::ok ||
         (o == Outcome::error && (bits & error_bits) != 0) ||
         (o == Outcome::end && (bits & 2) != 0);
}

// What a read took on trust although its rules allow it: slips in a data
// file that cost a station or a value without a word. Each is the line of
// the unit where the read first met it, or 0.
struct ReadNotes {
  std::uint64_t ran_on = 0;  // a value looked for on a line after the first
  std::uint64_t kept = 0;    // an item left as it was: an empty field, a slash
  std::uint64_t cut = 0;     // a text longer than its variable
  bool any() const { return (ran_on | kept | cut) != 0; }
  friend bool operator==(const ReadNotes&, const ReadNotes&) = default;
};

// Why a read ended in `error` or `end`: the message shown by the run-time
// error stop, and the line of the unit at which the problem was met; and,
// whatever its outcome, what the read took on trust.
struct ReadFailure {
  std::string message;
  std::uint64_t line = 0;
  // How many items of the read had been completed when it ended.
  std::size_t items_done = 0;
  // Whether the read had met the first character of a value: a read that
  // ends before any tells an input that ended between records from one
  // that ended inside a record.
  bool value_begun = false;
  // Whether the `error` is the system's failure to deliver input; the
  // message is then the system's description of it.
  bool system = false;
  // Whether an item kept the value it had before the read (a null value,
  // a slash): the read then depends on the reads before it.
  bool item_kept = false;
  ReadNotes notes{};
};

}  // namespace textio
