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

}  // namespace textio::sys
