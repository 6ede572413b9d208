// Every call the program makes to the system for its files and standard
// streams, in one place, with the rules they all follow: a call that a
// signal interrupts (EINTR) is made again, a short read or write goes on
// where it stopped, and no other failure is tried again.
//
// The program as shipped calls the system straight through. The tests' copy
// of the program (UTMGEO3D_FAULT_PLAN) counts the calls and can make one of
// them fail, so that the tests can prove every failure is answered.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace textio::sys {

#ifdef UTMGEO3D_FAULT_PLAN
ssize_t read(int fd, void* data, std::size_t size);
ssize_t write(int fd, const void* data, std::size_t size);
int open(const char* path, int flags, mode_t mode);
int close(int fd);
int ftruncate(int fd, off_t length);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
off_t lseek(int fd, off_t offset, int whence);
int mkostemp(char* path_template, int flags);
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int rename(const char* from, const char* to);
int unlink(const char* path);
ssize_t readlink(const char* path, char* target, std::size_t size);
int create_thread(pthread_t* thread, void* (*start)(void*), void* arg);
#else
inline ssize_t read(int fd, void* data, std::size_t size) {
  return ::read(fd, data, size);
}
inline ssize_t write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
inline int open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
inline int close(int fd) { return ::close(fd); }
inline int ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
inline int fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
inline int stat(const char* path, struct stat* st) { return ::stat(path, st); }
inline off_t lseek(int fd, off_t offset, int whence) {
  return ::lseek(fd, offset, whence);
}
inline int mkostemp(char* path_template, int flags) {
  return ::mkostemp(path_template, flags);
}
inline int fsync(int fd) { return ::fsync(fd); }
inline int fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
inline int fchown(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}
inline int rename(const char* from, const char* to) {
  return ::rename(from, to);
}
inline int unlink(const char* path) { return ::unlink(path); }
inline ssize_t readlink(const char* path, char* target, std::size_t size) {
  return ::readlink(path, target, size);
}
// Starts a thread with the default attributes: 0, or the error number
// (EAGAIN under a process limit), as pthread_create returns it.
inline int create_thread(pthread_t* thread, void* (*start)(void*), void* arg) {
  return ::pthread_create(thread, nullptr, start, arg);
}
#endif

// Some bytes into `data`: their count, 0 at the end, -1 on a failure
// (errno tells which).
ssize_t read_some(int fd, void* data, std::size_t size);
// Hands all of `size` bytes to `fd`. Returns 0, or the errno of the
// failure; `written` counts the bytes the file took either way.
int write_fully(int fd, const char* data, std::size_t size,
                std::size_t& written);
// The same for a text whose partial writing needs no repair: messages on
// standard error and standard output.
int write_fully(int fd, std::string_view text);
// open(2) with the rules above; -1 and errno on a failure.
int open_file(const char* path, int flags, mode_t mode);
// close(2); an interruption counts as closed, since the descriptor is gone
// either way and closing it again could close another file's.
int close_file(int fd);
int truncate_file(int fd, off_t length);
// fsync(2) with the rules above.
int sync_file(int fd);
// A new file `path_template` (ending in XXXXXX, which it replaces) for its
// owner alone, opened for reading and writing, closed on exec, above the
// standard streams; -1 and errno on a failure.
int open_temporary(char* path_template);
// A file opened while standard input, output or error is closed would take
// its descriptor, and what is said on that stream would land in the file.
// Returns `fd` when it is above them (or -1), else a descriptor above them,
// closing `fd`; -1 and errno when none can be had.
int above_standard_streams(int fd);

}  // namespace textio::sys
