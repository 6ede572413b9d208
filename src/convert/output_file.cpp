#include "convert/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "convert/messages.h"
#include "textio/units/system_calls.h"

namespace convert {
namespace {

void say_failure(const std::string& name, int error) {
  say_error(name + ": " + std::strerror(error));
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) textio::sys::close_file(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool OutputFile::open(const std::string& name) {
  name_ = name;
  std::vector<char> path(name.begin(), name.end());
  for (const char c : std::string_view(".XXXXXX")) path.push_back(c);
  path.push_back('\0');
  fd_ = ::mkstemp(path.data());
  if (fd_ < 0) {
    say_failure(name, errno);
    return false;
  }
  temporary_ = path.data();
  // mkstemp makes the file for its owner alone; a file the run writes gets
  // the modes any new file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0666 & ~mask) != 0) {
    say_failure(name, errno);
    return false;
  }
  return true;
}

bool OutputFile::keep() {
  const int fd = fd_;
  fd_ = -1;
  if (textio::sys::close_file(fd) != 0) {
    say_failure(name_, errno);
    return false;
  }
  if (::rename(temporary_.c_str(), name_.c_str()) != 0) {
    say_failure(name_, errno);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace convert
