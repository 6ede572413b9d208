// A unit: a numbered connection to standard input, standard output or a file
// named by the user, with its access, its input and its output sides.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/units/input_buffer.h"
#include "textio/units/output_buffer.h"

namespace textio {

enum class Access { read_write, read_only, write_only };

class Unit {
 public:
  explicit Unit(int number) : number_(number) {}
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  int number() const { return number_; }
  // The name the location line of the run-time error stop shows.
  std::string_view name() const { return name_; }
  bool connected() const { return fd_ >= 0; }
  Access access() const { return access_; }
  int fd() const { return fd_; }
  bool terminal() const { return terminal_; }
  // The size of a regular file when it was connected; 0 for any other
  // file, whose size is not known.
  std::uint64_t regular_size() const { return regular_size_; }
  // Identity of the connected file, to refuse a second connection to it.
  dev_t device() const { return device_; }
  ino_t serial() const { return serial_; }

  // Connects a standard stream: `fd` stays open when the unit closes. A
  // stream whose kind the system will not tell (a closed one among them)
  // fails its first read and its first write with the system's reason.
  void connect_standard(int fd, std::string_view name, Access access);
  // Connects a file that this unit opened and closes when it closes.
  // Returns 0, or the errno of a file whose kind the system will not tell:
  // whether it is a regular file with old content decides what its first
  // record does to it, so it must not be used.
  [[nodiscard]] int connect_file(int fd, std::string_view path, Access access);
  // Writes out pending output and closes the file. Returns false when the
  // output was refused or closing failed; errno tells why.
  [[nodiscard]] bool close(int& error);

  InputBuffer& input() { return input_; }
  const InputBuffer& input() const { return input_; }
  OutputBuffer& output() { return output_; }

 private:
  int connect(int fd, std::string_view name, Access access);

  int number_;
  int fd_ = -1;
  bool owns_fd_ = false;
  std::string name_;
  Access access_ = Access::read_write;
  dev_t device_ = 0;
  ino_t serial_ = 0;
  bool terminal_ = false;
  std::uint64_t regular_size_ = 0;
  InputBuffer input_;
  OutputBuffer output_;
};

}  // namespace textio
