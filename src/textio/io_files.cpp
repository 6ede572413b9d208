// Opening files by name and closing them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "textio/io.h"
#include "textio/units/system_calls.h"

namespace textio {
namespace {

// The path is the name without its trailing blanks; leading blanks stay.
std::string path_of(std::string_view name) {
  std::size_t n = name.size();
  while (n > 0 && name[n - 1] == ' ') --n;
  return std::string(name.substr(0, n));
}

std::string open_failure_message(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return "File '" + path + "' does not exist";
    case EACCES:
      return "Permission denied trying to open file '" + path + "'";
    case EISDIR:
      return "'" + path + "' is a directory";
    default:
      return std::strerror(error);
  }
}

struct Opened {
  int fd;
  Access access;
  int error;
};

// A file opened while standard input, output or error is closed would take
// its descriptor, and the console or the error stop would then write into
// the file. It is moved above them.
Opened above_standard_streams(Opened opened) {
  if (opened.fd < 0) return opened;
  const int moved = sys::above_standard_streams(opened.fd);
  if (moved < 0) return {-1, opened.access, errno};
  opened.fd = moved;
  return opened;
}

// What the system says of a file before it is opened: found, not there (or
// not to be reached, which the open then tells in its own words), or a
// failure of the system's own, which leaves unknown whether it is a pipe.
enum class Lookup { found, absent, failed };

Lookup look_up(const std::string& path, struct stat& st, int& error) {
  if (sys::stat(path.c_str(), &st) == 0) return Lookup::found;
  error = errno;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case ELOOP:
    case ENAMETOOLONG:
      return Lookup::absent;
    default:
      return Lookup::failed;
  }
}

// Read and write first; where access is denied (or the file system is
// read-only) read only; where that is denied too, write only. A pipe is
// opened only the way its unit uses it (`one_way`): opened both ways the
// program would hold the pipe's other end itself, and would wait for ever
// for data after the writer has finished, or go on writing for ever after
// the reader has gone.
Opened open_with_fallbacks(const std::string& path, bool fifo, int create,
                           Access one_way) {
  constexpr mode_t kMode = 0666;  // reduced by the process's umask
  const int common = O_CLOEXEC | O_NOCTTY | create;
  if (fifo) {
    const int flags = one_way == Access::read_only ? O_RDONLY : O_WRONLY;
    const int fd = sys::open_file(path.c_str(), flags | common, kMode);
    return {fd, one_way, fd >= 0 ? 0 : errno};
  }
  int fd = sys::open_file(path.c_str(), O_RDWR | common, kMode);
  if (fd >= 0) return {fd, Access::read_write, 0};
  if (errno != EACCES && errno != EROFS) return {-1, Access::read_write, errno};
  fd = sys::open_file(path.c_str(), O_RDONLY | common, kMode);
  if (fd >= 0) return {fd, Access::read_only, 0};
  if (errno != EACCES) return {-1, Access::read_only, errno};
  fd = sys::open_file(path.c_str(), O_WRONLY | common, kMode);
  if (fd >= 0) return {fd, Access::write_only, 0};
  return {-1, Access::write_only, errno};
}

// Whether the existing file `st` describes is already in use through
// another unit: the other file unit, or, for the result file, standard
// output when that is the same regular file (`/dev/stdout`, or the
// report's own file). Records and report written into one regular file
// would overwrite each other; a terminal or a pipe takes both in turn.
bool in_use_elsewhere(const struct stat& st, const Unit& other,
                      const Unit* console) {
  if (other.connected() && st.st_dev == other.device() &&
      st.st_ino == other.serial()) {
    return true;
  }
  // The console's identity as it was connected: asking the system again
  // could fail where it told once already.
  if (console == nullptr || !S_ISREG(st.st_mode)) return false;
  return console->connected() && console->device() == st.st_dev &&
         console->serial() == st.st_ino;
}

}  // namespace

Unit* Io::other_file_unit(const Unit& unit) {
  return &unit == &unit_of(data) ? &unit_of(result) : &unit_of(data);
}

// A longer path would be refused by the system; a name that was not kept
// whole would open another file than the one named.
bool Io::refuse_long_path(Unit& unit, std::uint64_t length, bool kept_whole,
                          Where where) {
  if (length <= kLongestPath && kept_whole) return false;
  error_stop(where, unit, "",
             "File name too long (" + std::to_string(length) +
                 " bytes; at most " + std::to_string(kLongestPath) + ")");
  return true;
}

// Asked of the descriptor opened, not of the name before: the name could
// have been given to another file in between. Opening changes nothing in
// the file (no truncation), so one already in use is closed again as it was.
bool Io::refuse_in_use(Unit& unit, int fd, Where where) {
  struct stat st {};
  const char* message = nullptr;
  if (sys::fstat(fd, &st) != 0) {
    message = std::strerror(errno);
  } else if (in_use_elsewhere(
                 st, *other_file_unit(unit),
                 &unit == &unit_of(result) ? &unit_of(console) : nullptr)) {
    message = "File already opened in another unit";
  }
  if (message == nullptr) return false;
  const std::string said = message;
  (void)sys::close_file(fd);
  error_stop(where, unit, "", said);
  return true;
}

void Io::open_file(UnitId id, const WholeLine& name, Create create,
                   Where where) {
  Unit& unit = unit_of(id);
  if (stopped_ ||
      refuse_long_path(unit, name.trimmed_length, name.fits(), where)) {
    return;
  }
  open_unit(unit, name.trimmed(), create, where);
}

void Io::open_file(UnitId id, std::string_view name, Create create,
                   Where where) {
  open_unit(unit_of(id), name, create, where);
}

void Io::open_unit(Unit& unit, std::string_view name, Create create,
                   Where where) {
  if (stopped_) return;
  const std::string path = path_of(name);
  if (refuse_long_path(unit, path.size(), true, where)) return;
  struct stat st {};
  int error = 0;
  const Lookup found = look_up(path, st, error);
  if (found == Lookup::failed) {
    error_stop(where, unit, "", std::strerror(error));
    return;
  }
  const Access one_way =
      &unit == &unit_of(data) ? Access::read_only : Access::write_only;
  const bool fifo = found == Lookup::found && S_ISFIFO(st.st_mode);
  const Opened opened = above_standard_streams(open_with_fallbacks(
      path, fifo, create == Create::yes ? O_CREAT : 0, one_way));
  if (opened.fd < 0) {
    error_stop(where, unit, "", open_failure_message(opened.error, path));
    return;
  }
  if (refuse_in_use(unit, opened.fd, where)) return;
  error = unit.connect_file(opened.fd, path, opened.access);
  if (error != 0) {
    int ignored = 0;
    (void)unit.close(ignored);
    error_stop(where, unit, "", std::strerror(error));
  }
}

void Io::close_file(UnitId id, Where where) {
  Unit& unit = unit_of(id);
  if (stopped_ || !unit.connected()) return;
  int error = 0;
  const std::string name(unit.name());
  if (!unit.close(error)) {
    error_stop(where, unit, name, std::strerror(error));
  }
}

}  // namespace textio
