// A character device a test makes for itself, in a scratch folder of its
// own, so that no run writes to the machine's own /dev: a null device takes
// every byte, a full one refuses every write with ENOSPC. Making the node
// needs root. The descriptor, the node and its folder go with the object.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "support/scratch_name.h"

enum class Device { null, full };

class DeviceNode {
 public:
  // Opened with `flags` (and O_CLOEXEC); fd() is -1 when the folder, the
  // node or the open failed.
  DeviceNode(Device device, int flags) {
    folder_ = scratch_name("utmgeo3d-device");
    if (::mkdtemp(folder_.data()) == nullptr) {
      folder_.clear();
      return;
    }
    path_ = folder_ + (device == Device::null ? "/null" : "/full");
    const unsigned kind = device == Device::null ? 3 : 7;
    if (::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, kind)) != 0) return;
    fd_ = ::open(path_.c_str(), flags | O_CLOEXEC);
  }
  ~DeviceNode() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }
  DeviceNode(const DeviceNode&) = delete;
  DeviceNode& operator=(const DeviceNode&) = delete;

  [[nodiscard]] int fd() const { return fd_; }

 private:
  std::string folder_;
  std::string path_;
  int fd_ = -1;
};
