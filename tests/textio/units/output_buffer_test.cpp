#include "textio/units/output_buffer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace textio {
namespace {

// Every write a buffer makes, kept whole: the buffer writes to a socket
// that keeps the boundary of each write, and a reader takes them as they
// come.
class WriteLog {
 public:
  WriteLog() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    write_end_ = fds[0];
    read_end_ = fds[1];
    reader_ = std::thread([this] {
      std::vector<char> packet(1 << 16);
      for (;;) {
        const ssize_t n = ::recv(read_end_, packet.data(), packet.size(), 0);
        if (n <= 0) return;
        writes_.emplace_back(packet.data(), static_cast<std::size_t>(n));
      }
    });
  }
  ~WriteLog() { done(); }
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;

  int fd() const { return write_end_; }
  // The writes, once the writer has finished.
  const std::vector<std::string>& done() {
    if (write_end_ >= 0) {
      ::shutdown(write_end_, SHUT_WR);
      reader_.join();
      ::close(write_end_);
      ::close(read_end_);
      write_end_ = -1;
    }
    return writes_;
  }

 private:
  int write_end_ = -1;
  int read_end_ = -1;
  std::thread reader_;
  std::vector<std::string> writes_;
};

TEST(LentRecords, WritesAreThoseOfTheRecordsWrittenOneByOne) {
  // Records of a few chunks, most of them short, some longer than a block
  // takes in one piece, handed over chunk by chunk as a worker left them.
  std::mt19937 rng(2026);
  std::vector<std::string> chunks(40);
  std::vector<std::vector<std::size_t>> sizes(chunks.size());
  char fill = 'a';
  for (std::size_t c = 0; c < chunks.size(); ++c) {
    const int records = static_cast<int>(rng() % 300);
    for (int r = 0; r < records; ++r) {
      std::size_t size = 1 + rng() % 120;
      if (rng() % 100 == 0) size = 4000 + rng() % 200;
      chunks[c].append(size - 1, fill);
      chunks[c] += '\n';
      sizes[c].push_back(size);
      fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
    }
  }
  const Where where = Where::current();
  WriteLog one_by_one;
  WriteLog lent;
  OutputBuffer a;
  OutputBuffer b;
  a.attach(one_by_one.fd(), false, OutputBuffer::FirstRecord::flush);
  b.attach(lent.fd(), false, OutputBuffer::FirstRecord::flush);
  for (std::size_t c = 0; c < chunks.size(); ++c) {
    const char* at = chunks[c].data();
    for (const std::size_t size : sizes[c]) {
      ASSERT_TRUE(a.write_record(at, size, where));
      ASSERT_TRUE(b.write_lent(at, size, where));
      at += size;
    }
    b.end_lent();
  }
  ASSERT_TRUE(a.flush());
  ASSERT_TRUE(b.flush());
  const std::vector<std::string>& expected = one_by_one.done();
  EXPECT_GT(expected.size(), 100U);
  EXPECT_EQ(lent.done(), expected);
}

}  // namespace
}  // namespace textio
