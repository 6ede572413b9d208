// `utmgeo3d convert -o NAME` over every kind of name, as the shell's `>`
// would treat it: a regular file is replaced whole, keeping its mode and
// owner; a symbolic link is written through; a device or FIFO is written
// directly and stays. The file appears only after a good end, after every
// message; a signal leaves no temporary file behind. Every node these
// tests write to is made in their own scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "reliability/child.h"

namespace reliability {
namespace {

constexpr const char* kInput = "1 2\n3 4\n";
constexpr const char* kOutput =
    "0.900000000 1.800000000 0.0000\n2.700000000 3.600000000 0.0000\n";
constexpr const char* kOld = "old results\n";

std::vector<std::string> convert_args(const std::string& name) {
  return {"convert", "--from", "grads", "--to",
          "degrees", "-o",     name,    "in.txt"};
}

// Every name under `folder`, relative to it: what a run left behind.
std::set<std::string> names_in(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder.path())) {
    names.insert(entry.path().lexically_relative(folder.path()).string());
  }
  return names;
}

struct Node {
  mode_t type = 0;  // S_IFREG, S_IFLNK, ...; 0 when there is none
  mode_t permissions = 0;
  uid_t owner = 0;
  dev_t device = 0;
};

Node node_at(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_mode & S_IFMT, st.st_mode & 07777, st.st_uid, st.st_rdev};
}

void make_file(const std::string& path, mode_t mode, uid_t owner = 0) {
  write_file(path, kOld);
  ::chmod(path.c_str(), mode);
  if (owner != 0) (void)!::chown(path.c_str(), owner, owner);
}

std::string link_target(const std::string& path) {
  char target[4096];
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
  return n < 0 ? "" : std::string(target, static_cast<std::size_t>(n));
}

struct Ran {
  int status = -1;
  std::string err;
};

Ran run_convert(const TempFolder& folder, const std::string& name) {
  MemoryFile in;
  MemoryFile out;
  MemoryFile err;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  launch.args = convert_args(name);
  Ended ended;
  EXPECT_TRUE(wait_at_most(start(launch), 30, ended)) << "no end";
  EXPECT_EQ(out.contents(), "");
  return {exit_status(ended), err.contents()};
}

TEST(ConvertOutput, EveryKindOfNameAsTheShellWouldWriteIt) {
  if (!running_as_root()) GTEST_SKIP() << "mknod and chown need root";
  struct Case {
    void (*lay)(const TempFolder& f);
    const char* name;     // the -o argument
    mode_t type;          // what stays at the name
    const char* written;  // the regular file that takes the output, or ""
    mode_t permissions;   // of `written` afterwards
    uid_t owner;          // of `written` afterwards
    const char* link;     // what the link at the name still says, or ""
    const char* what;
  };
  // The runs get umask 022: a new file is 644.
  // clang-format off
  const Case cases[] = {
      {[](const TempFolder&) {},
       "out", S_IFREG, "out", 0644, 0, "", "missing: a new file"},
      {[](const TempFolder& f) { make_file(f / "out", 0640); },
       "out", S_IFREG, "out", 0640, 0, "", "a regular file keeps its mode 640"},
      {[](const TempFolder& f) { make_file(f / "out", 0600, 65534); },
       "out", S_IFREG, "out", 0600, 65534, "", "a file of another user keeps its owner"},
      {[](const TempFolder& f) {
         ::mkdir((f / "sub").c_str(), 0755);
         make_file(f / "sub/t", 0640);
         (void)!::symlink("t", (f / "sub/link").c_str());
       },
       "sub/link", S_IFLNK, "sub/t", 0640, 0, "t", "a relative link, read from the link's own folder"},
      {[](const TempFolder& f) {
         make_file(f / "t", 0640);
         (void)!::symlink((f / "t").c_str(), (f / "link").c_str());
       },
       "link", S_IFLNK, "t", 0640, 0, "", "an absolute link"},
      {[](const TempFolder& f) {
         make_file(f / "t", 0640);
         (void)!::symlink("t", (f / "l1").c_str());
         (void)!::symlink("l1", (f / "link").c_str());
       },
       "link", S_IFLNK, "t", 0640, 0, "l1", "a link to a link"},
      {[](const TempFolder& f) {
         (void)!::symlink("made", (f / "link").c_str());
       },
       "link", S_IFLNK, "made", 0644, 0, "made", "a dangling link: its target is made"},
      {[](const TempFolder& f) {
         ::mknod((f / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3));
       },
       "null", S_IFCHR, "", 0, 0, "", "a character device (1,3) made here"},
  };
  // clang-format on
  const mode_t saved_mask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "in.txt", kInput);
    c.lay(folder);
    const std::set<std::string> before = names_in(folder);
    const Ran ran = run_convert(folder, c.name);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    const Node at_name = node_at(folder / c.name);
    EXPECT_EQ(at_name.type, c.type);
    if (c.type == S_IFCHR) EXPECT_EQ(at_name.device, ::makedev(1, 3));
    if (*c.link != '\0') EXPECT_EQ(link_target(folder / c.name), c.link);
    if (*c.written != '\0') {
      const Node written = node_at(folder / c.written);
      EXPECT_EQ(written.type, S_IFREG);
      EXPECT_EQ(written.permissions, c.permissions);
      EXPECT_EQ(written.owner, c.owner);
      EXPECT_EQ(read_file(folder / c.written), kOutput);
    }
    // No temporary file stays, and nothing else was made.
    std::set<std::string> expected = before;
    if (*c.written != '\0') expected.insert(c.written);
    expected.insert(c.name);
    EXPECT_EQ(names_in(folder), expected);
  }
  ::umask(saved_mask);
}

// Regression: the FIFO was replaced by a regular file and its reader
// waited for ever.
TEST(ConvertOutput, FifoIsWrittenToItsReader) {
  TempFolder folder;
  write_file(folder / "in.txt", kInput);
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A reader there before the run; the output fits in the pipe.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const Ran ran = run_convert(folder, "fifo");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(read_until_closed(reader, 1), kOutput);
  ::close(reader);
  EXPECT_EQ(node_at(fifo).type, S_IFIFO);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"fifo", "in.txt"}));
}

// Regression: the user's own folder let the old file be replaced by a
// rename although the file itself could not be written.
TEST(ConvertOutput, FileTheUserCannotWriteIsRefused) {
  if (!running_as_root()) GTEST_SKIP() << "the run drops to user 65534";
  TempFolder folder;
  write_file(folder / "in.txt", kInput);
  make_file(folder / "out", 0644);
  MemoryFile in;
  MemoryFile out;
  MemoryFile err;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  launch.args = convert_args("out");
  launch.unprivileged = true;
  Ended ended;
  ASSERT_TRUE(wait_at_most(start(launch), 30, ended));
  EXPECT_EQ(exit_status(ended), 2);
  EXPECT_EQ(err.contents(), "utmgeo3d: out: Permission denied\n");
  EXPECT_EQ(read_file(folder / "out"), kOld);
  EXPECT_EQ(node_at(folder / "out").owner, 0u);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"in.txt", "out"}));
}

// Where standard error goes for the runs below.
enum class Errors { kept, closed, refused };

TEST(ConvertOutput, FileAppearsOnlyAfterAGoodEndAndEveryMessage) {
  struct Case {
    const char* input;
    bool strict;
    Errors errors;
    int status;
    const char* out;  // afterwards
    const char* what;
  };
  constexpr const char* kBadLine = "1 2\n1 x\n3 4\n";
  constexpr const char* kWithError =
      "0.900000000 1.800000000 0.0000\n# error: not a number: x\n"
      "2.700000000 3.600000000 0.0000\n";
  // clang-format off
  const Case cases[] = {
      {kBadLine, false, Errors::kept,    1, kWithError, "a bad line: status 1, the file with the line's error"},
      {kBadLine, true,  Errors::kept,    1, kOld,       "--strict and a bad line: the old file stays"},
      {kBadLine, false, Errors::closed,  2, kOld,       "standard error closed: the reason never lands in the file"},
      {kBadLine, false, Errors::refused, 2, kOld,       "standard error refuses the reason: status 2, the old file stays"},
      {kInput,   false, Errors::closed,  0, kOutput,    "standard error closed and nothing to say: the file is written"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "in.txt", c.input);
    make_file(folder / "out", 0644);
    write_file(folder / "refusing", "");
    MemoryFile in;
    MemoryFile out;
    MemoryFile err;
    const int refusing = ::open((folder / "refusing").c_str(), O_RDONLY);
    const int err_fd = c.errors == Errors::kept     ? err.fd()
                       : c.errors == Errors::closed ? -1
                                                    : refusing;
    Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err_fd);
    launch.args = convert_args("out");
    if (c.strict) launch.args.push_back("--strict");
    Ended ended;
    EXPECT_TRUE(wait_at_most(start(launch), 30, ended));
    ::close(refusing);
    EXPECT_EQ(exit_status(ended), c.status);
    EXPECT_EQ(read_file(folder / "out"), c.out);
    if (c.errors == Errors::kept && c.status == 1) {
      EXPECT_EQ(err.contents(), "utmgeo3d: in.txt:2: not a number: x\n");
    }
    EXPECT_EQ(names_in(folder),
              (std::set<std::string>{"in.txt", "out", "refusing"}));
  }
}

// Regression: a signal left the temporary file `out.XXXXXX` behind.
TEST(ConvertOutput, SignalRemovesTheTemporaryFileAndEndsTheRun) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(::strsignal(signal));
    TempFolder folder;
    make_file(folder / "out", 0644);
    const std::string fifo = folder / "in.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Held open both ways, the input never ends: the run waits in a read.
    const int feed = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    ASSERT_GT(::write(feed, kInput, 8), 0);
    MemoryFile in;
    MemoryFile out;
    MemoryFile err;
    Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
    launch.args = {"convert", "--from", "grads", "-o", "out", "in.fifo"};
    const pid_t pid = start(launch);
    // The temporary file is there once the run has begun.
    for (int waited_ms = 0; names_in(folder).size() < 3 && waited_ms < 10000;
         waited_ms += 10) {
      ::usleep(10000);
    }
    const bool begun = names_in(folder).size() == 3;
    ::kill(pid, begun ? signal : SIGKILL);
    Ended ended;
    EXPECT_TRUE(wait_at_most(pid, 30, ended));
    ::close(feed);
    if (!begun) {
      ADD_FAILURE() << "no temporary file seen";
      continue;
    }
    EXPECT_EQ(end_signal(ended), signal) << "status " << ended.status;
    EXPECT_EQ(read_file(folder / "out"), kOld);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"in.fifo", "out"}));
  }
}

}  // namespace
}  // namespace reliability
