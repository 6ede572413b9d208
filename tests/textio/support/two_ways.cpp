// The whole input comes from a memory file, read in the unit's 64 KiB
// blocks; the byte-by-byte input from a socket whose packets hold one byte
// each, fed by a thread, so that no read can deliver more than one byte.
#include "textio/support/two_ways.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"
#include "textio/read/item.h"
#include "textio/read/line_input.h"
#include "textio/units/input_buffer.h"

namespace textio::two_ways {
namespace {

constexpr std::int32_t kUnsetInteger = 123454321;
constexpr std::uint64_t kUnsetRealBits = 0x7ff4444444444444;  // a NaN
constexpr char kUnsetChar = '#';
constexpr std::size_t kLineWidth = 20;

std::size_t text_width(char kind) { return kind == 'n' ? 20 : 8; }

// The variables of one read, each at its unset value.
struct Variables {
  // The slots get their full number here and must not grow or move afterwards: the items refer to
  // the integers, flags, reals and characters inside them, and shown() reads the results from the
  // same slots.
  explicit Variables(const std::string& kinds) : slots(kinds.size()) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      Slot& slot = slots[i];
      switch (kinds[i]) {
        case 'i':
          items.push_back(Item::integer(slot.integer, &slot.minus));
          break;
        case 'r':
          items.push_back(Item::real(slot.real));
          break;
        // An L mixed with other letters lands here and becomes a text of 8, since read_once takes
        // line input only when L is the whole read.
        default:
          // The text gets its full length before the item is made, because assign may move the
          // characters whose address the item is given.
          slot.text.assign(text_width(kinds[i]), kUnsetChar);
          items.push_back(Item::text({slot.text.data(), slot.text.size()}));
          break;
      }
    }
  }

  struct Slot {
    std::int32_t integer = kUnsetInteger;
    bool minus = false;
    double real = std::bit_cast<double>(kUnsetRealBits);
    std::string text;
  };
  std::vector<Slot> slots;
  std::vector<Item> items;
};

std::string shown(char kind, const Variables::Slot& slot) {
  switch (kind) {
    case 'i':
      // The start value with the minus flag set is still a change, so it is printed as a number.
      if (slot.integer == kUnsetInteger && !slot.minus) return "=";
      {
        std::string text = std::to_string(slot.integer);
        // The flag is shown where the sign does not tell it: "0 minus".
        if (slot.minus != (slot.integer < 0)) {
          // A 0 with the flag set gives "0 minus", a -7 without it "-7 no minus", and a -7 with it
          // plain "-7".
          text += slot.minus ? " minus" : " no minus";
        }
        return text;
      }
    case 'r': {
      // Compared and printed as bits: as doubles, the unset NaN would not equal even itself, and
      // -0 would equal 0.
      const auto bits = std::bit_cast<std::uint64_t>(slot.real);
      if (bits == kUnsetRealBits) return "=";
      char hex[20];
      std::snprintf(hex, sizeof hex, "%016llx",
                    static_cast<unsigned long long>(bits));
      return hex;
    }
    default:
      return slot.text == std::string(slot.text.size(), kUnsetChar) ? "="
                                                                    : slot.text;
  }
}

ReadResult read_once(InputBuffer& in, const std::string& kinds) {
  ReadResult result;
  ReadFailure failure;
  if (kinds == "L") {
    std::string line(kLineWidth, kUnsetChar);
    result.outcome =
        read_line(in, kLineWidth, {line.data(), line.size()}, failure);
    result.values = line;
  } else {
    Variables variables(kinds);
    result.outcome = read_free_form(in, variables.items, failure);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (i > 0) result.values += '|';
      result.values += shown(kinds[i], variables.slots[i]);
    }
  }
  // After an ok read these fields keep their defaults, so nothing a reader leaves in them can make
  // two good reads differ. The notes below are taken whatever the outcome.
  if (result.outcome != Outcome::ok) {
    result.message = failure.message;
    result.failure_line = failure.line;
    result.items_done = failure.items_done;
    result.value_begun = failure.value_begun;
  }
  result.notes = failure.notes;
  result.line_after = in.line();
  result.end_mark_after = in.end_mark();
  return result;
}

Run run_script(InputBuffer& in, std::span<const std::string> script,
               std::size_t max_reads) {
  Run run;
  // The script wraps around: with two entries, reads 0, 2 and 4 use the first. An empty script
  // makes no reads, which also keeps the remainder below from dividing by zero, and all the input
  // then goes to rest.
  for (std::size_t n = 0; n < max_reads && !script.empty(); ++n) {
    run.reads.push_back(read_once(in, script[n % script.size()]));
    // The read that met the end is recorded before the loop stops. An error does not stop it; the
    // next read goes on from where the failed one left the input.
    if (run.reads.back().outcome == Outcome::end) break;
  }
  for (int c = in.take(); c >= 0; c = in.take()) {
    run.rest += static_cast<char>(c);
  }
  return run;
}

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {
    if (fd_ < 0) throw std::runtime_error("two_ways: no file descriptor");
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // The mark keeps the destructor from closing the same number again after an explicit close,
    // when it might already belong to another descriptor.
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace

Run read_whole(std::string_view bytes, std::span<const std::string> script,
               std::size_t max_reads) {
  // Filling the file leaves its position at the end, so it is set back to 0 before the buffer is
  // attached. Empty input skips the filling and gives an empty file.
  const Fd file(memfd_create("two_ways", 0));
  std::size_t written = 0;
  // One write may take fewer bytes than it was offered, so each pass goes on from the count
  // already written.
  while (written < bytes.size()) {
    const ssize_t n =
        ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (n <= 0) throw std::runtime_error("two_ways: cannot fill the file");
    written += static_cast<std::size_t>(n);
  }
  ::lseek(file.get(), 0, SEEK_SET);
  // Declared after the file, so it is destroyed first, while the descriptor is still open.
  InputBuffer in;
  in.attach(file.get());
  return run_script(in, script, max_reads);
}

Run read_byte_by_byte(std::string_view bytes,
                      std::span<const std::string> script,
                      std::size_t max_reads) {
  int ends[2];
  // Packets keep their boundaries; a stream socket could join several sent bytes into one read.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
    throw std::runtime_error("two_ways: no socket pair");
  }
  Fd reader(ends[0]);
  Fd writer(ends[1]);
  // One packet per byte; the reads may stop early, which closes the
  // reading end and ends the feeding.
  std::thread feeder([&writer, bytes] {
    // Sending needs its own thread because the socket holds a limited number of packets: a long
    // input would block here before any read began. The view still points at the caller's bytes,
    // which the join below keeps in use no longer than this call.
    for (const char byte : bytes) {
      // With MSG_NOSIGNAL a closed reading end makes send fail, which ends the loop, instead of
      // raising a signal that would kill the process.
      if (::send(writer.get(), &byte, 1, MSG_NOSIGNAL) != 1) break;
    }
    // Closing this end is what tells the reader that the input is over; without it the last read
    // would wait forever.
    writer.close();
  });
  InputBuffer in;
  in.attach(reader.get());
  Run run = run_script(in, script, max_reads);
  // The order matters: the buffer lets go of the descriptor, then the reading end closes, then the
  // thread is joined. A feeder blocked on a full socket is released by the close, so joining first
  // could hang.
  in.detach();
  reader.close();
  feeder.join();
  return run;
}

std::string describe(const ReadResult& read) {
  // Indexed by the outcome's number, so the names must follow the order of the enum's values, and
  // a new outcome needs its name here.
  static constexpr const char* kOutcomes[] = {"ok", "error", "end", "stopped"};
  return std::string(kOutcomes[static_cast<int>(read.outcome)]) + " [" +
         read.values + "] message \"" + read.message + "\" failure line " +
         std::to_string(read.failure_line) + " items done " +
         std::to_string(read.items_done) +
         (read.value_begun ? " value begun" : "") + ", notes at lines " +
         std::to_string(read.notes.ran_on) + " " +
         std::to_string(read.notes.kept) + " " +
         std::to_string(read.notes.cut) + ", next line " +
         std::to_string(read.line_after) +
         (read.end_mark_after ? ", end mark" : "");
}

std::string compare(std::string_view bytes, std::span<const std::string> script,
                    std::size_t max_reads) {
  const Run whole = read_whole(bytes, script, max_reads);
  const Run by_byte = read_byte_by_byte(bytes, script, max_reads);
  if (whole == by_byte) return "";
  // Only the reads both runs made can be compared in pairs; a difference in their number is
  // reported after these all match.
  const std::size_t count = std::min(whole.reads.size(), by_byte.reads.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (whole.reads[i] == by_byte.reads[i]) continue;
    // Reads are counted from 1 in the message: with a script of two entries, i = 2 is shown as
    // read 3 with the first entry's letters.
    return "read " + std::to_string(i + 1) + " (" + script[i % script.size()] +
           "):\n  whole:        " + describe(whole.reads[i]) +
           "\n  byte by byte: " + describe(by_byte.reads[i]);
  }
  if (whole.reads.size() != by_byte.reads.size()) {
    return "whole made " + std::to_string(whole.reads.size()) +
           " reads, byte by byte " + std::to_string(by_byte.reads.size());
  }
  // Reached only when the reads agree in number and content, so the difference must lie in the
  // bytes left over.
  return "left untaken: whole \"" + whole.rest + "\", byte by byte \"" +
         by_byte.rest + "\"";
}

}  // namespace textio::two_ways
