// Runs the program as a child process with its standard descriptors, its
// working folder, its user and its limits chosen by the test, and tells how
// it ended and how much memory it took.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

// A private folder under $TMPDIR (or /tmp) that any user may work in; removed
// with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

// A descriptor that reads back what was written to it: an unnamed file in
// memory, for standard input, output and error.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes = {});
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  std::string contents() const;

 private:
  int fd_ = -1;
};

struct Launch {
  std::string folder;  // the working folder
  // The descriptors the child gets as 0, 1 and 2; -1 leaves that one
  // closed.
  int in = -1;
  int out = -1;
  int err = -1;
  // Runs the program as user and group 65534 with no other groups.
  bool unprivileged = false;
  // RLIM_INFINITY, or the largest file the child may write.
  rlim_t file_size_limit = RLIM_INFINITY;
  // SIGPIPE ignored instead of its default action, as some parents leave
  // it for their children.
  bool ignore_sigpipe = false;
  // The program's arguments.
  std::vector<std::string> args;
  // The program run: empty for the program as shipped.
  std::string program;
};

// A launch in `folder` with these descriptors as 0, 1 and 2 (-1 leaves
// one closed) and everything else as Launch has it.
Launch launch_in(const std::string& folder, int in, int out, int err = -1);

// Starts the program; returns its process id.
pid_t start(const Launch& launch);

struct Ended {
  int status = 0;           // as wait4 gives it
  std::size_t peak_kb = 0;  // the child's largest resident set
};

// Waits for the child to end.
Ended wait_for(pid_t pid);
// Waits as wait_for, but kills a child still running after `seconds` (a
// guard against a hang, far beyond any run's time) and returns false.
bool wait_at_most(pid_t pid, int seconds, Ended& ended);

// The exit status, or -1 when the child did not exit by itself.
int exit_status(const Ended& ended);
// The signal that ended the child, or 0.
int end_signal(const Ended& ended);

// Whole runs: standard input from `keyboard`, output and error caught.
struct Finished {
  Ended ended;
  std::string out;
  std::string err;
};
Finished run_to_end(const std::string& folder, std::string_view keyboard,
                    bool unprivileged = false);

// Everything read from `fd` until its writers are gone (a pipe's end of
// file, a terminal's hang-up), or until nothing comes for `seconds`.
std::string read_until_closed(int fd, int seconds);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view bytes);
bool running_as_root();

// Data record `i` of UTM input, 33 bytes with its line feed.
std::string utm_record(std::size_t i);
// Records 0 to `count` - 1.
std::string utm_records(std::size_t count);

}  // namespace reliability
