/*
 * Divides a byte range into shares and reads, for each share, the lines that begin in it. A
 * chunk's end comes from the same search as the next chunk's start, so on an unchanged file
 * neighbours meet without gap or overlap. The members stay fixed after construction, so chunks can
 * be read in any order.
 */
#include "textio/units/file_chunks.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace textio {

// The count rounds up: 250 bytes in shares of 100 give (250 + 99) / 100 = 3 chunks. A size below
// base gives none.
FileChunks::FileChunks(int fd, std::uint64_t base, std::uint64_t size,
                       std::uint64_t chunk_bytes)
    : fd_(fd),
      base_(base),
      size_(std::max(size, base)),
      chunk_bytes_(std::max<std::uint64_t>(chunk_bytes, 1)),
      count_(static_cast<std::size_t>((size_ - base_ + chunk_bytes_ - 1) /
                                      chunk_bytes_)) {}

bool FileChunks::read_fully(std::uint64_t from, std::size_t size,
                            char* out) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        ::pread(fd_, out + done, size - done, static_cast<off_t>(from + done));
    if (n < 0 && errno == EINTR) continue;
    // A file that shrank while it was read is left to the unit.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileChunks::line_start(std::uint64_t at, std::uint64_t& found) const {
  if (at == 0) {
    found = 0;
    return true;
  }
  // A line begins at `at` when the byte before it ends one.
  std::array<char, 4096> piece{};
  // Starting one byte early lets a line feed at 99 yield 100 for `at` = 100.
  std::uint64_t from = at - 1;
  while (from < size_ && from - (at - 1) <= kEdgeReach) {
    const auto n = static_cast<std::size_t>(
        std::min<std::uint64_t>(piece.size(), size_ - from));
    if (!read_fully(from, n, piece.data())) return false;
    const void* lf = std::memchr(piece.data(), '\n', n);
    if (lf != nullptr) {
      found = from +
              static_cast<std::uint64_t>(static_cast<const char*>(lf) -
                                         piece.data()) +
              1;
      return true;
    }
    from += n;
  }
  // No line feed up to the end: no further line begins, so the chunk starting here is empty.
  if (from < size_) return false;
  found = size_;
  return true;
}

FileChunks::Chunk FileChunks::read(std::size_t index,
                                   std::string& bytes) const {
  Chunk chunk;
  const std::uint64_t share = base_ + index * chunk_bytes_;
  const std::uint64_t next = std::min(share + chunk_bytes_, size_);
  chunk.start_found = line_start(share, chunk.start);
  if (!chunk.start_found) return chunk;
  if (next >= size_) {
    chunk.end = size_;
  } else if (!line_start(next, chunk.end)) {
    return chunk;
  }
  // The subtraction below is unsigned and would wrap if end lay before start.
  chunk.end = std::max(chunk.end, chunk.start);
  bytes.resize(static_cast<std::size_t>(chunk.end - chunk.start));
  chunk.read = read_fully(chunk.start, bytes.size(), bytes.data());
  return chunk;
}

}  // namespace textio
