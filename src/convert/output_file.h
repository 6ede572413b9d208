// The file of -o, treated as the shell's `>` would treat the name, without
// ever leaving a half-written or emptied file in place of a good one:
//   - a missing or regular file is written as a temporary file beside it
//     and renamed onto it when the run keeps it; an existing file keeps
//     its mode, and its owner and group where the process may set them;
//     a file the user could not open for writing is refused;
//   - a symbolic link is followed: the file it leads to is the one written;
//   - anything else (a device, a FIFO) is opened and written directly.
#pragma once

#include <sys/stat.h>

#include <string>

namespace convert {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary file if the run neither kept nor discarded it.
  ~OutputFile();

  // Opens the output for `name`; false (with the reason said) when it
  // cannot be had, and then nothing is changed.
  [[nodiscard]] bool open(const std::string& name);
  int fd() const { return fd_; }
  // Gives the file its name, after the system has it on disk; false (with
  // the reason said) on failure, and then the old file is as it was.
  [[nodiscard]] bool keep();
  // The run failed: the old file stays as it was. False (with the reason
  // said) when the temporary file cannot be removed or the output closed.
  [[nodiscard]] bool discard();

 private:
  [[nodiscard]] bool open_temporary(const std::string& target,
                                    const struct stat* existing);
  [[nodiscard]] bool close_output();

  std::string name_;       // as given: the name in messages
  std::string target_;     // the regular file's path, links followed
  std::string temporary_;  // empty when written directly
  int fd_ = -1;
};

}  // namespace convert
