/*
 * Starts a program by fork and exec with a chosen environment of descriptors, folder, user and
 * limits, and collects how it ended. start prepares the argument lists in the parent,
 * become_program does the rest in the child, and wait_for or wait_at_most reaps it into an Ended,
 * which exit_status and end_signal decode. run_to_end joins these steps for a whole run, with
 * memory files as the standard streams. The other functions make and read the scratch folders,
 * files and records that tests feed to the program.
 */
#include "reliability/child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/scratch_name.h"

namespace reliability {
namespace {

// A full path, because execv does not search PATH.
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// In the child, between fork and exec: only calls that are safe there.
void put_on(int from, int to) {
  // dup2 onto the same number does nothing and would leave a close-on-exec flag set, whereas a
  // copy made by dup2 starts with the flag clear.
  if (from == to) {
    ::fcntl(to, F_SETFD, 0);  // keep it across exec
  } else if (from < 0) {
    ::close(to);
  } else {
    ::dup2(from, to);
  }
}

// Never returns. Status 126 means the folder could not be entered, 127 that exec failed; _exit
// leaves the stdio buffers copied from the parent unflushed, so nothing is written twice.
[[noreturn]] void become_program(const Launch& launch, char* const* argv) {
  // Descriptors above 2 could sit on 0, 1 or 2 and be overwritten there:
  // move them out of the way first.
  const int in =
      launch.in >= 0 && launch.in <= 2 ? ::dup(launch.in) : launch.in;
  const int out =
      launch.out >= 0 && launch.out <= 2 ? ::dup(launch.out) : launch.out;
  const int err =
      launch.err >= 0 && launch.err <= 2 ? ::dup(launch.err) : launch.err;
  put_on(in, 0);
  put_on(out, 1);
  put_on(err, 2);
  if (::chdir(launch.folder.c_str()) != 0) ::_exit(126);
  if (launch.file_size_limit != RLIM_INFINITY) {
    // The hard limit comes down with the soft one, so an unprivileged program cannot raise it
    // again.
    const rlimit limit{launch.file_size_limit, launch.file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::signal(SIGPIPE, launch.ignore_sigpipe ? SIG_IGN : SIG_DFL);
  ::execv(argv[0], argv);
  ::_exit(127);
}

}  // namespace

TempFolder::TempFolder() {
  std::string name = scratch_name("utmgeo3d-reliability");
  if (::mkdtemp(name.data()) == nullptr) std::perror("mkdtemp");
  path_ = name;
  // The unprivileged runs work in here too.
  ::chmod(name.c_str(), 0777);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports file system errors instead of throwing them, which would
  // end the test program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

MemoryFile::MemoryFile(std::string_view bytes) {
  fd_ = ::memfd_create("reliability", MFD_CLOEXEC);
  std::size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The child's copy of the descriptor shares this offset; without the rewind it would start at
  // the end and read nothing.
  if (fd_ >= 0) ::lseek(fd_, 0, SEEK_SET);
}

MemoryFile::~MemoryFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string MemoryFile::contents() const {
  std::string text;
  char block[65536];
  off_t at = 0;
  for (;;) {
    // pread leaves the shared offset alone, so looking at the contents does not move the place of
    // the next write.
    const ssize_t n = ::pread(fd_, block, sizeof block, at);
    if (n <= 0) return text;
    text.append(block, static_cast<std::size_t>(n));
    at += n;
  }
}

Launch launch_in(const std::string& folder, int in, int out, int err) {
  Launch launch;
  launch.folder = folder;
  launch.in = in;
  launch.out = out;
  launch.err = err;
  return launch;
}

pid_t start(const Launch& launch) {
  // Everything the child needs is made before fork.
  std::string reuid = "--reuid=65534";
  std::string regid = "--regid=65534";
  std::string clear = "--clear-groups";
  std::string setpriv = kSetpriv;
  std::string program =
      launch.program.empty() ? UTMGEO3D_PROGRAM : launch.program;
  std::vector<std::string> words = launch.args;
  // Both lists point into the strings above, which must not change or go away before the fork.
  std::vector<char*> plain{program.data()};
  std::vector<char*> dropped{setpriv.data(), reuid.data(), regid.data(),
                             clear.data(), program.data()};
  for (std::string& word : words) {
    plain.push_back(word.data());
    dropped.push_back(word.data());
  }
  plain.push_back(nullptr);
  dropped.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // setpriv replaces itself with the program by exec, so the process id returned is the
    // program's in both cases.
    become_program(launch, launch.unprivileged ? dropped.data() : plain.data());
  }
  return pid;
}

Ended wait_for(pid_t pid) {
  Ended ended;
  rusage usage{};
  while (::wait4(pid, &ended.status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Linux gives ru_maxrss in kilobytes.
  ended.peak_kb = static_cast<std::size_t>(usage.ru_maxrss);
  return ended;
}

// Polls every 10 ms, so 30 seconds allow 3000 looks. A child that ends after the last look still
// gives false.
bool wait_at_most(pid_t pid, int seconds, Ended& ended) {
  rusage usage{};
  for (int waited_ms = 0; waited_ms < seconds * 1000; waited_ms += 10) {
    if (::wait4(pid, &ended.status, WNOHANG, &usage) == pid) {
      ended.peak_kb = static_cast<std::size_t>(usage.ru_maxrss);
      return true;
    }
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  // Reaps the killed child, so that no zombie stays. Until then its process id cannot pass to
  // another process, which keeps the kill on the right one.
  ended = wait_for(pid);
  return false;
}

int exit_status(const Ended& ended) {
  // The status bits hold an exit code only after a normal exit; -1 lies outside the codes 0 to
  // 255.
  return WIFEXITED(ended.status) ? WEXITSTATUS(ended.status) : -1;
}

int end_signal(const Ended& ended) {
  return WIFSIGNALED(ended.status) ? WTERMSIG(ended.status) : 0;
}

Finished run_to_end(const std::string& folder, std::string_view keyboard,
                    bool unprivileged) {
  MemoryFile in(keyboard);
  MemoryFile out;
  MemoryFile err;
  Launch launch = launch_in(folder, in.fd(), out.fd(), err.fd());
  launch.unprivileged = unprivileged;
  Finished result;
  // A memory file does not fill up like a pipe without a reader, so the output can wait until the
  // child has ended.
  result.ended = wait_for(start(launch));
  result.out = out.contents();
  result.err = err.contents();
  return result;
}

std::string read_until_closed(int fd, int seconds) {
  std::string text;
  char block[4096];
  pollfd p{fd, POLLIN, 0};
  // The time starts anew with each block, so it limits the silence, not the whole read. A hang-up
  // wakes poll without being asked for, and the read then ends the loop.
  while (::poll(&p, 1, seconds * 1000) > 0) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
  }
  return text;
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as empty text.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file),
                     std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool running_as_root() { return ::geteuid() == 0; }

std::string utm_record(std::size_t i) {
  char record[64];
  // The remainders keep each field at its width, and so the record at 33 bytes: record 100000 is
  // "P0100000 700000.5 5100000.25 100".
  std::snprintf(record, sizeof record, "P%07zu 7%05zu.5 5%06zu.25 100\n",
                i % 10000000, i % 100000, i % 1000000);
  return record;
}

std::string utm_records(std::size_t count) {
  std::string text;
  text.reserve(count * 33);
  for (std::size_t i = 0; i < count; ++i) text += utm_record(i);
  return text;
}

}  // namespace reliability
