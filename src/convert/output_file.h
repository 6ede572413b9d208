// The file of -o: written beside its final name and renamed onto it only
// when the run ends with status 0 or 1, so that a failed run never leaves
// a half-written or emptied file.
#pragma once

#include <string>

namespace convert {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the file being written if the run did not keep it.
  ~OutputFile();

  // Creates the file beside `name`; false (with the reason said) when it
  // cannot be made.
  bool open(const std::string& name);
  int fd() const { return fd_; }
  // Gives the file its name; false (with the reason said) on failure, and
  // then nothing is left behind.
  bool keep();

 private:
  std::string name_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace convert
