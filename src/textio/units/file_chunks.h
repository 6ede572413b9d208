// A regular file cut into chunks of whole lines, each read on its own with
// pread: threads read different chunks at once, and the offset of the
// file, which the unit reading it uses, is left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace textio {

class FileChunks {
 public:
  // How far past a chunk's share of the file a line may end and still be
  // found: a longer line leaves its chunks unread.
  static constexpr std::uint64_t kEdgeReach = 65536;

  // The bytes of `fd` from offset `base` to `size`, shared out in
  // `chunk_bytes` (at least 1) at a time. The lines that begin in a share
  // make its chunk; `base` need not begin a line.
  FileChunks(int fd, std::uint64_t base, std::uint64_t size,
             std::uint64_t chunk_bytes);

  std::size_t count() const { return count_; }

  struct Chunk {
    // Whether `start` was found: where the first line that begins in the
    // chunk's share begins.
    bool start_found = false;
    std::uint64_t start = 0;
    // Whether the bytes were read: from `start` to `end`, where the next
    // chunk starts (or the end of the file).
    bool read = false;
    std::uint64_t end = 0;
  };
  // Reads chunk `index` (below count()) into `bytes`.
  Chunk read(std::size_t index, std::string& bytes) const;

 private:
  // The first offset at or after `at` that begins a line; false when it
  // lies more than kEdgeReach beyond `at` or the file could not be read.
  bool line_start(std::uint64_t at, std::uint64_t& found) const;
  bool read_fully(std::uint64_t from, std::size_t size, char* out) const;

  int fd_;
  std::uint64_t base_;
  std::uint64_t size_;
  std::uint64_t chunk_bytes_;
  std::size_t count_;
};

}  // namespace textio
