// The output side of a unit: whole records (lines) handed to a file
// descriptor, at once on a terminal, otherwise through an 8192-byte block.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "textio/units/record_log.h"
#include "textio/units/where.h"

namespace textio {

class OutputBuffer {
 public:
  // What the first record written does to the file.
  enum class FirstRecord {
    nothing,  // an empty or new regular file
    cut,      // a regular file with old content: cut it after the record
    flush,    // standard output or a file that is not a regular file
  };

  OutputBuffer() = default;
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void attach(int fd, bool terminal, FirstRecord first);
  // Keeps the records in `log`, as stream `stream`, instead of handing them
  // to a file; blocks are filled and go out as to a file, so the log holds
  // the same bytes, and each record is noted with the place it was written
  // from (`where`). Nothing is ever refused.
  void attach_log(RecordLog& log, std::uint32_t stream);
  void detach();

  // Hands one complete record (its line feed included), written from
  // `where`, to the file. Returns false when the system refused bytes or
  // the cut failed: see failure_errno.
  [[nodiscard]] bool write_record(const char* data, std::size_t size,
                                  Where where);
  // Whether a run of whole records made elsewhere may be handed to
  // write_record as if it were one record: a file or pipe past its first
  // record. A run longer than kDirect then goes out in one write, after
  // what the block holds, and so ends where a record ends; a terminal
  // takes each record on its own.
  bool takes_runs() const { return settled_ && !terminal_; }
  // Where a record of at most `size` bytes can be built in place, so that
  // it need not be copied: the free end of the block when it holds that
  // many bytes and the unit is not a terminal, else nullptr (then build
  // the record elsewhere and hand it to write_record). Nothing the block
  // holds is written out to make room.
  char* room(std::size_t size) {
    if (terminal_ || refused() || size > kDirect || size > kBlock - used_) {
      return nullptr;
    }
    return block_.data() + used_;
  }
  // Takes the first `size` bytes at room() as the next record: the same as
  // write_record with those bytes, without the copy.
  [[nodiscard]] bool commit(std::size_t size, Where where) {
    used_ += size;
    if (settled_) return true;
    if (log_ != nullptr) {
      log_->records.push_back(
          {static_cast<std::uint32_t>(size), stream_, where});
      return true;
    }
    return after_record(size, where);
  }
  // Writes out what the block holds. Returns false on a refusal.
  [[nodiscard]] bool flush();

  int failure_errno() const { return failure_errno_; }
  // The system refused output or the cut: nothing more is written.
  bool refused() const { return failure_errno_ != 0; }
  // From now on every record is refused with `error`.
  void refuse(int error) { failure_errno_ = error; }

 private:
  bool write_all(const char* data, std::size_t size);
  // Takes the `written` bytes of a refused block back off the file.
  void take_back(std::size_t written);
  // What a record needs besides its bytes while not settled_: the first
  // record does what it does to the file; a log notes every record.
  bool after_record(std::size_t size, Where where);
  // Before the first record goes over old content: keeps the `size` bytes
  // it will cover, so that a first record that cannot be written, or cut
  // after, leaves the file as it was (put_back_old_head). False when the
  // system failed to tell them.
  bool keep_old_head(std::size_t size);
  void put_back_old_head();

  static constexpr std::size_t kBlock = 8192;
  static constexpr std::size_t kDirect =
      4096;  // longer records bypass the block
  int fd_ = -1;
  bool terminal_ = false;
  FirstRecord first_ = FirstRecord::nothing;
  // Set once a record needs nothing more than its bytes in the block: after
  // the first record, and never while a log is kept.
  bool settled_ = false;
  RecordLog* log_ = nullptr;
  std::uint32_t stream_ = 0;
  // A regular file the program opened, the result file: it must only ever
  // hold whole records, whatever the system refuses or a signal cuts.
  bool records_file_ = false;
  int failure_errno_ = 0;
  std::size_t used_ = 0;
  // The old content the first record covers, and the old size; kept only
  // while the first record is on its way (head_kept_).
  bool head_kept_ = false;
  std::string old_head_;
  off_t old_size_ = 0;
  std::array<char, kBlock> block_{};
};

}  // namespace textio
