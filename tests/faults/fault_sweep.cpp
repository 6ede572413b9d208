// Whole runs with failing system calls. Each transcript of tests/e2e and
// each example runs first as it is, on the tests' copy of the program,
// which counts its calls of each kind; then again once for every call of
// each kind (up to a few hundred; sampled evenly beyond) made to fail with each
// error that call can give, or to come back short. Every run is held to
// these rules:
//   - it ends by itself within the time bound, by exit, without a
//     sanitizer's report;
//   - an interruption (EINTR) or a short count changes nothing: the same
//     status, standard output, standard error and files;
//   - status 0 only with the clean run's standard output, standard error
//     and files, and never after a failed write or close; a run that ends
//     exactly as the clean run (any status) did not need what the call
//     would have given (a read ahead of where it stops);
//   - any other end is status 2 with the system's description on standard
//     error (unless the call that failed was the write to standard error
//     itself, or the run stopped with the clean run's own error stop
//     first), and every file is as it was before the run or holds whole
//     records, a prefix of what the clean run left in it.
// Prints each finding, then the number of cases, runs, calls failed and
// findings; exits 1 when there is a finding. A failed unlink may leave the
// file it would have removed, if standard error names it.
//
// fault_sweep <program> <work folder> [--slice] [--most N] [--only NAME]
//             [--jobs N] <case root>...
// The cases are shared out among N processes (default 2), case by case.
// A case root holds case folders: transcripts (stdin, files/, args,
// stdout_to) or examples (answers, stations.txt). The runs of `convert -o`
// over every kind of name (output_cases.cpp) come after them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sweep_case.h"

namespace fs = std::filesystem;

namespace {

using fault_sweep::Case;

// The kinds of call the program's copy counts, and how each may fail.
struct KindFaults {
  const char* kind;
  std::vector<std::string> whats;
};
const std::array<KindFaults, 14> kKinds = {{
    {"read", {"EINTR", "short", "EIO", "EBADF"}},
    {"write", {"EINTR", "short", "EIO", "ENOSPC", "EBADF"}},
    {"open", {"EINTR", "EIO", "ENOSPC"}},
    {"close", {"EINTR", "EIO", "EBADF"}},
    {"ftruncate", {"EINTR", "EIO", "EBADF"}},
    {"stat", {"EIO", "EBADF"}},
    {"lseek", {"EBADF"}},
    {"fsync", {"EINTR", "EIO"}},
    {"fchmod", {"EIO"}},
    {"fchown", {"EPERM", "EIO"}},
    {"rename", {"EIO", "ENOSPC"}},
    {"unlink", {"EIO"}},
    {"readlink", {"EIO"}},
    {"thread", {"EAGAIN"}},
}};

int error_number(const std::string& what) {
  if (what == "EIO") return EIO;
  if (what == "ENOSPC") return ENOSPC;
  if (what == "EINTR") return EINTR;
  if (what == "EBADF") return EBADF;
  if (what == "EPERM") return EPERM;
  return 0;
}

using Files = std::map<std::string, std::string>;

struct Run {
  bool timed_out = false;
  int status = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0;
  std::string out;
  std::string err;
  Files files;  // the working folder afterwards
  std::map<std::string, long> counts;
  std::optional<long> failed_fd;  // set when the planned call was made
};

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What comes through `fd` until its far end is closed.
std::string read_fd(int fd) {
  std::string text;
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

std::vector<std::string> lines_of(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A transcript's `nodes`: one character device per line, "NAME MAJOR
// MINOR", made in the working folder so that no run writes to the
// machine's own /dev.
std::function<void(const fs::path&)> node_maker(
    const std::vector<std::string>& lines) {
  return [lines](const fs::path& work) {
    for (const std::string& line : lines) {
      std::istringstream fields(line);
      std::string name;
      unsigned major = 0;
      unsigned minor = 0;
      if (fields >> name >> major >> minor) {
        ::mknod((work / name).c_str(), S_IFCHR | 0666, ::makedev(major, minor));
      }
    }
  };
}

Files snapshot(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] =
          read_all(entry.path());
    }
  }
  return files;
}

std::vector<Case> load_cases(const std::vector<fs::path>& roots) {
  std::vector<Case> cases;
  for (const fs::path& root : roots) {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const fs::path& dir : folders) {
      Case c;
      c.name = root.filename().string() + "/" + dir.filename().string();
      if (fs::exists(dir / "what")) {
        c.stdin_path = dir / "stdin";
        if (fs::exists(dir / "files")) {
          for (const auto& entry : fs::directory_iterator(dir / "files")) {
            c.files.push_back(entry.path());
          }
        }
        if (fs::exists(dir / "args")) c.args = lines_of(dir / "args");
        if (fs::exists(dir / "stdout_to")) {
          c.stdout_to = lines_of(dir / "stdout_to").at(0);
        }
        if (fs::exists(dir / "nodes"))
          c.lay = node_maker(lines_of(dir / "nodes"));
      } else if (fs::exists(dir / "answers")) {
        c.stdin_path = dir / "answers";
        c.files.push_back(dir / "stations.txt");
      } else {
        continue;
      }
      cases.push_back(c);
    }
  }
  return cases;
}

// Up to this many calls of a kind, every one is failed in turn; beyond,
// this many spread evenly.
constexpr long kMostCallsOfAKind = 200;

struct Options {
  std::string program;
  fs::path work;
  bool slice = false;
  long most = kMostCallsOfAKind;
  std::string only;
  std::vector<fs::path> roots;
  std::chrono::seconds bound{20};
  long jobs = 2;
};

[[noreturn]] void child(const Options& o, const Case& c, const fs::path& work,
                        const std::string& plan) {
  const fs::path out = work.string() + ".out";
  const fs::path err = work.string() + ".err";
  const fs::path counts = work.string() + ".counts";
  if (::chdir(work.c_str()) != 0) ::_exit(126);
  const int in = ::open(c.stdin_path.c_str(), O_RDONLY);
  const std::string out_path = c.stdout_to.empty() ? out.string() : c.stdout_to;
  const int out_fd =
      ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out_fd < 0 || err_fd < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out_fd, 1);
  ::dup2(err_fd, 2);
  for (const int fd : {in, out_fd, err_fd}) {
    if (fd > 2) ::close(fd);
  }
  ::setenv("UTMGEO3D_FAULT_COUNTS", counts.c_str(), 1);
  if (plan.empty()) {
    ::unsetenv("UTMGEO3D_FAULT");
  } else {
    ::setenv("UTMGEO3D_FAULT", plan.c_str(), 1);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(o.program.c_str()));
  for (const std::string& arg : c.args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  ::execv(o.program.c_str(), argv.data());
  ::_exit(127);
}

// Everything `fifo` holds into the file `to`; closes `fifo`.
void drain(int fifo, const std::string& to) {
  std::ofstream got(to, std::ios::binary);
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fifo, block, sizeof block);
    if (n <= 0) break;
    got.write(block, n);
  }
  ::close(fifo);
}

Run run(const Options& o, const Case& c, const fs::path& work,
        const std::string& plan, Files& before) {
  fs::remove_all(work);
  fs::create_directories(work);
  for (const fs::path& file : c.files) {
    fs::copy(file, work / file.filename(), fs::copy_options::recursive);
  }
  if (c.lay) c.lay(work);
  before = snapshot(work);
  // The FIFO's reader is there before the run; what the run writes to it
  // fits in the pipe, and is drained once the run is over.
  const fs::path fifo = work / c.fifo;
  const int reader =
      c.fifo.empty() ? -1
                     : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const fs::path counts = work.string() + ".counts";
  fs::remove(counts);
  Run r;
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) child(o, c, work, plan);
  const auto deadline = std::chrono::steady_clock::now() + o.bound;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      r.timed_out = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (reader >= 0) drain(reader, fifo.string() + ".got");
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  if (c.stdout_to.empty()) r.out = read_all(work.string() + ".out");
  r.err = read_all(work.string() + ".err");
  r.files = snapshot(work);
  for (const std::string& line : lines_of(counts)) {
    std::istringstream fields(line);
    std::string name;
    long value = 0;
    fields >> name >> value;
    if (name == "failed_fd") {
      r.failed_fd = value;
    } else {
      r.counts[name] = value;
    }
  }
  return r;
}

// 1 to `count`, or `most` of them spread evenly with the first and the last.
std::vector<long> sample(long count, long most) {
  std::vector<long> picks;
  if (count <= most) {
    for (long n = 1; n <= count; ++n) picks.push_back(n);
    return picks;
  }
  std::set<long> spread;
  for (long i = 0; i < most; ++i)
    spread.insert(1 + i * (count - 1) / (most - 1));
  return {spread.begin(), spread.end()};
}

bool whole_records_prefix(const std::string& got, const std::string& clean) {
  return clean.compare(0, got.size(), got) == 0 &&
         (got.empty() || got.back() == '\n');
}

// What is wrong with the files a failed run left, or an empty text.
std::string check_files(const Files& before, const Files& clean,
                        const Files& got) {
  std::set<std::string> names;
  for (const Files* files : {&before, &clean, &got}) {
    for (const auto& [name, text] : *files) names.insert(name);
  }
  for (const std::string& name : names) {
    const auto was = before.find(name);
    const auto cl = clean.find(name);
    const auto now = got.find(name);
    const bool existed = was != before.end();
    if (now == got.end()) {
      if (existed) return name + " is gone";
      continue;
    }
    if (existed && now->second == was->second) continue;
    if (existed && cl != clean.end() && cl->second == was->second) {
      return name + " was changed, which the clean run leaves alone";
    }
    const bool old_content = existed && !was->second.empty();
    if (cl == clean.end() || !whole_records_prefix(now->second, cl->second) ||
        (old_content && now->second.empty())) {
      return name + " holds other than whole records of the clean run";
    }
  }
  return "";
}

bool must_not_fail_in_silence(const std::string& kind,
                              const std::string& what) {
  static const std::set<std::string> kinds = {
      "write", "close", "fsync", "fchmod", "rename", "unlink", "readlink"};
  return kinds.count(kind) != 0 || (kind == "fchown" && what != "EPERM");
}

// The rules a run with a failure planned must keep; an empty text when it
// keeps them all.
std::string check(const Run& clean, const Files& before, const Run& r,
                  const std::string& kind, const std::string& what) {
  if (r.timed_out) return "no end within the time bound";
  if (r.signal != 0) return "ended by signal " + std::to_string(r.signal);
  if (r.err.find("Sanitizer") != std::string::npos ||
      r.err.find("runtime error:") != std::string::npos) {
    return "sanitizer report:\n" + r.err;
  }
  const bool same = r.status == clean.status && r.out == clean.out &&
                    r.err == clean.err && r.files == clean.files;
  if (what == "EINTR" || what == "short") {
    return same ? "" : "an interruption or short count changed the run";
  }
  if (!r.failed_fd) return same ? "" : "the run changed with no call failed";
  if (same) {
    // The run ended exactly as the clean run: what the call would have
    // given was never needed (a read ahead of where the run stops). A
    // write or close that fails always loses something, and so does each
    // step that puts a file in place (a refused change of owner aside),
    // unless the run was already stopping on its own error.
    if (must_not_fail_in_silence(kind, what) && clean.status != 2) {
      return "a failed " + kind + " passed in silence";
    }
    return "";
  }
  if (r.status == 0) return "status 0 but not the clean run's output";
  if (r.status != 2) return "status " + std::to_string(r.status);
  const std::string reason = std::strerror(error_number(what));
  // A run that stops exactly as the clean run does met the clean run's own
  // failure first: the planned one came after it, or came to nothing
  // before it (a unit whose kind is unknown fails at its first use).
  const bool clean_stop_first = clean.status == 2 && r.err == clean.err;
  if (*r.failed_fd != 2 && !clean_stop_first &&
      r.err.find(reason) == std::string::npos) {
    return "standard error lacks \"" + reason + "\":\n" + r.err;
  }
  Files left = r.files;
  if (kind == "unlink") {
    // What could not be removed stays, named on standard error.
    std::erase_if(left, [&](const auto& file) {
      return r.err.find(file.first + ": " + reason) != std::string::npos;
    });
  }
  return check_files(before, clean.files, left);
}

struct Totals {
  long tried = 0;
  long runs = 0;
  long failed_calls = 0;
  long findings = 0;
};

// The cases whose index is `job` modulo o.jobs: one process's share.
Totals sweep(const Options& o, const std::vector<Case>& cases, long job) {
  Totals t;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (!o.only.empty() && c.name.find(o.only) == std::string::npos) continue;
    // The slice: every fifth case, the first and the last call of each
    // kind, and each way it can fail.
    if (o.slice && i % 5 != 0) continue;
    if (static_cast<long>(i) % o.jobs != job) continue;
    ++t.tried;
    const fs::path work = o.work / std::to_string(i);
    Files before;
    const Run clean = run(o, c, work, "", before);
    ++t.runs;
    if (clean.timed_out || clean.signal != 0) {
      std::cout << c.name << ": the clean run did not end by itself\n";
      ++t.findings;
      continue;
    }
    for (const KindFaults& k : kKinds) {
      const auto counted = clean.counts.find(k.kind);
      const long count = counted == clean.counts.end() ? 0 : counted->second;
      for (const long n : sample(count, o.slice ? 2 : o.most)) {
        for (const std::string& what : k.whats) {
          const std::string plan =
              std::string(k.kind) + ":" + std::to_string(n) + ":" + what;
          Files start;
          const Run r = run(o, c, work, plan, start);
          ++t.runs;
          if (r.failed_fd) ++t.failed_calls;
          const std::string broken = check(clean, start, r, k.kind, what);
          if (!broken.empty()) {
            ++t.findings;
            std::cout << c.name << " " << plan << " (status " << r.status
                      << "): " << broken << "\n";
          }
        }
      }
    }
    fs::remove_all(work);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--slice") {
      o.slice = true;
    } else if (args[i] == "--most" && i + 1 < args.size()) {
      o.most = std::max(2L, std::atol(args[++i].c_str()));
    } else if (args[i] == "--jobs" && i + 1 < args.size()) {
      o.jobs = std::max(1L, std::atol(args[++i].c_str()));
    } else if (args[i] == "--only" && i + 1 < args.size()) {
      o.only = args[++i];
    } else if (o.program.empty()) {
      o.program = fs::absolute(args[i]).string();
    } else if (o.work.empty()) {
      o.work = fs::absolute(args[i]);
    } else {
      o.roots.push_back(fs::absolute(args[i]));
    }
  }
  if (o.program.empty() || o.work.empty() || o.roots.empty()) {
    std::cerr << "usage: fault_sweep <program> <work folder> [--slice] "
                 "[--most N] [--only NAME] [--jobs N] <case root>...\n";
    return 2;
  }
  std::vector<Case> cases = load_cases(o.roots);
  for (Case& c : fault_sweep::output_cases(o.work / "empty_stdin")) {
    cases.push_back(std::move(c));
  }
  for (Case& c : fault_sweep::threaded_cases(o.work / "empty_stdin")) {
    cases.push_back(std::move(c));
  }
  std::cout.flush();
  // The other processes sweep their share and send their totals back.
  std::vector<std::pair<pid_t, int>> others;
  for (long job = 1; job < o.jobs; ++job) {
    int ends[2];
    if (::pipe(ends) != 0) {
      std::perror("pipe");
      return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("fork");
      return 2;
    }
    if (pid == 0) {
      ::close(ends[0]);
      const Totals t = sweep(o, cases, job);
      std::cout.flush();
      const std::string line = std::to_string(t.tried) + " " +
                               std::to_string(t.runs) + " " +
                               std::to_string(t.failed_calls) + " " +
                               std::to_string(t.findings) + "\n";
      const bool sent = ::write(ends[1], line.data(), line.size()) ==
                        static_cast<ssize_t>(line.size());
      ::_exit(sent ? 0 : 2);
    }
    ::close(ends[1]);
    others.emplace_back(pid, ends[0]);
  }
  Totals all = sweep(o, cases, 0);
  for (const auto& [pid, from] : others) {
    const std::string got = read_fd(from);
    ::close(from);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::istringstream fields(got);
    Totals t;
    if (!(fields >> t.tried >> t.runs >> t.failed_calls >> t.findings) ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cout << "a sweeping process ended without its totals\n";
      ++all.findings;
      continue;
    }
    all.tried += t.tried;
    all.runs += t.runs;
    all.failed_calls += t.failed_calls;
    all.findings += t.findings;
  }
  std::cout << "cases " << all.tried << ", runs " << all.runs
            << ", calls failed " << all.failed_calls << ", findings "
            << all.findings << "\n";
  return all.findings == 0 ? 0 : 1;
}
