// Every write a program makes to a descriptor, kept whole: the descriptor
// is one end of a socket pair that keeps the boundary of each write, and a
// reader thread takes the writes as they come. A write longer than the
// socket's buffer is refused to the writer (EMSGSIZE), so what is written
// here must come in writes of a few hundred kilobytes at most.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

class PacketWrites {
 public:
  PacketWrites() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
      return;
    }
    write_end_ = fds[0];
    read_end_ = fds[1];
    reader_ = std::thread([this] {
      std::vector<char> packet(kLongest);
      for (;;) {
        // MSG_TRUNC: the length of the whole packet, even one cut short.
        const ssize_t n =
            ::recv(read_end_, packet.data(), packet.size(), MSG_TRUNC);
        if (n <= 0) return;
        const auto size = static_cast<std::size_t>(n);
        if (size > packet.size()) cut_ = true;
        writes_.emplace_back(packet.data(), std::min(size, packet.size()));
      }
    });
  }
  ~PacketWrites() { done(); }
  PacketWrites(const PacketWrites&) = delete;
  PacketWrites& operator=(const PacketWrites&) = delete;

  // The end to write to: -1 when the socket pair could not be made.
  int fd() const { return write_end_; }
  // The writes, once every writer has finished (a child that holds the
  // end must have ended).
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
  // A write was longer than the reader takes: done() holds its beginning.
  bool cut() const { return cut_; }

 private:
  static constexpr std::size_t kLongest = std::size_t{1} << 22;

  int write_end_ = -1;
  int read_end_ = -1;
  std::thread reader_;
  std::vector<std::string> writes_;
  bool cut_ = false;
};
