#include "textio/units/file_chunks.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace textio {
namespace {

// A file in memory holding `bytes`; closed with the object.
class MemoryFile {
 public:
  explicit MemoryFile(const std::string& bytes)
      : fd_(::memfd_create("chunks", MFD_CLOEXEC)) {
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Every chunk of `bytes` from `base`, as "start-end:bytes|" each, or
// "start?" for a chunk whose start was not found.
std::string chunks_of(const std::string& bytes, std::uint64_t base,
                      std::uint64_t chunk_bytes) {
  const MemoryFile file(bytes);
  const FileChunks chunks(file.fd(), base, bytes.size(), chunk_bytes);
  std::string shown;
  std::string read;
  for (std::size_t i = 0; i < chunks.count(); ++i) {
    const FileChunks::Chunk c = chunks.read(i, read);
    if (!c.start_found) {
      shown += "start?|";
      continue;
    }
    shown += std::to_string(c.start) + "-" + std::to_string(c.end);
    shown += c.read ? ":" + read + "|" : "?|";
  }
  return shown;
}

TEST(FileChunks, EveryChunkRunsFromALineStartToTheNextChunksStart) {
  struct Case {
    std::string bytes;
    std::uint64_t base;
    std::uint64_t chunk_bytes;
    std::string chunks;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"ab\ncd\nef\n", 0, 3, "0-3:ab\n|3-6:cd\n|6-9:ef\n|",
     "shares that fall on line starts"},
    {"ab\ncd\nef\n", 0, 2, "0-3:ab\n|3-6:cd\n|6-6:|6-9:ef\n|9-9:|",
     "a share inside a line holds no line start: an empty chunk"},
    {"ab\ncd\nef\n", 3, 4, "3-9:cd\nef\n|9-9:|",
     "from a base that begins a line"},
    {"ab\ncd\nef\n", 4, 4, "6-9:ef\n|9-9:|",
     "from a base inside a line"},
    {"abcdef\ng\n", 0, 2, "0-7:abcdef\n|7-7:|7-7:|7-9:g\n|9-9:|",
     "a line longer than a share"},
    {"ab\ncd", 0, 4, "0-5:ab\ncd|5-5:|",
     "the last line without its line feed ends the file's last chunk"},
    {"", 0, 4, "", "nothing left"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chunks_of(c.bytes, c.base, c.chunk_bytes), c.chunks);
  }
}

TEST(FileChunks, AnEdgeBeyondTheReachLeavesItsChunksUnread) {
  // A line longer than the reach: the first chunk cannot tell where it
  // ends, the second cannot tell where it starts; the third starts on the
  // short line after it.
  const std::uint64_t share = 8;
  const std::string long_line(FileChunks::kEdgeReach + 3 * 4096, 'x');
  const std::string bytes = "ab\n" + long_line + "\nc\n";
  const std::string shown = chunks_of(bytes, 0, share);
  const std::string after = std::to_string(bytes.size() - 2);
  EXPECT_EQ(shown.substr(0, 14), "0-0?|start?|st");
  EXPECT_NE(shown.find(after + "-" + std::to_string(bytes.size()) + ":c\n|"),
            std::string::npos);
}

}  // namespace
}  // namespace textio
