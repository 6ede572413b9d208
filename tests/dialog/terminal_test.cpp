// The program as a person at a terminal, and as a script at a pipe, sees it:
// every prompt is on the screen before the program waits for the answer,
// and the end-of-input key behaves as a line end once, then as the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Reads from `fd` into `seen` until `wanted` appears in it or `ms` pass.
bool wait_for(int fd, std::string& seen, const std::string& wanted,
              int ms = 5000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (seen.find(wanted) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Whatever `fd` delivers within `ms`.
std::string drain(int fd, int ms) {
  std::string seen;
  wait_for(fd, seen, std::string(1, '\0'), ms);
  return seen;
}

int exit_status_of(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -2;
}

bool still_running(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

class Terminal {
 public:
  Terminal() {
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      ::execl(UTMGEO3D_PROGRAM, UTMGEO3D_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && still_running(pid_)) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  bool started() const { return pid_ > 0 && master_ >= 0; }
  // The screen shows the program's line feeds as CR LF.
  bool expect(const std::string& text) {
    return wait_for(master_, screen_, text);
  }
  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }
  pid_t pid() const { return pid_; }
  const std::string& screen() const { return screen_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
};

TEST(Terminal, EveryPromptIsShownBeforeTheAnswerIsAwaited) {
  Terminal t;
  ASSERT_TRUE(t.started());
  // Each prompt must arrive while the program waits: nothing is typed ahead.
  ASSERT_TRUE(t.expect(" Saisie clavier (1) ou fichier (2) : \r\n"));
  t.type("1\n");
  ASSERT_TRUE(t.expect(" Fuseau (0 = assistance) : \r\n"));
  t.type("31\n");
  ASSERT_TRUE(t.expect(" Input UTM, GEO or TRD : \r\n"));
  t.type("GEO\n");
  ASSERT_TRUE(t.expect(" Station name (8 characters max) : \r\n"));
  t.type("PT1\n");
  ASSERT_TRUE(t.expect(" Grades : 1 - Degr.dec.: 2 - Deg.Mn.Sec.: 3  : \r\n"));
  t.type("2\n");
  ASSERT_TRUE(t.expect(" LON, LAT, Alt. (Deg. dec.) : \r\n"));
  t.type("2.5 45.25 100\n");
  ASSERT_TRUE(
      t.expect("        460764.1033     5010844.4264         100.0000"
               "\r\n"));
  ASSERT_TRUE(
      t.expect("       4493691.4682      196198.8066     4507022.4442"
               "\r\n"));
  ASSERT_TRUE(t.expect(" End: 0 - Other conversion: 1 \r\n"));
  t.type("0\n");
  EXPECT_EQ(exit_status_of(t.pid()), 0);
}

TEST(Terminal, EndKeyOnAnEmptyLineIsALineEndThenTheEnd) {
  Terminal t;
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.expect(" Saisie clavier (1) ou fichier (2) : \r\n"));
  const char eof_key = '\x04';
  t.type(std::string(1, eof_key));
  ::usleep(300000);
  EXPECT_TRUE(still_running(t.pid())) << "one end key must not end the read";
  t.type(std::string(1, eof_key));
  EXPECT_EQ(exit_status_of(t.pid()), 2);
  EXPECT_TRUE(t.expect("Run-time error: End of file\r\n")) << t.screen();
}

TEST(Pipe, BannerArrivesBeforeTheFirstAnswerIsAwaited) {
  int to_program[2];
  int from_program[2];
  ASSERT_EQ(::pipe(to_program), 0);
  ASSERT_EQ(::pipe(from_program), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(to_program[0], 0);
    ::dup2(from_program[1], 1);
    ::close(to_program[1]);
    ::close(from_program[0]);
    ::execl(UTMGEO3D_PROGRAM, UTMGEO3D_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_program[0]);
  ::close(from_program[1]);
  // The banner is the first record: it is written at once. The prompt after
  // it may wait in the block buffer, since a pipe is no terminal.
  EXPECT_EQ(drain(from_program[0], 1000),
            " Transformation UTM - Geographic - 3D \n");
  EXPECT_TRUE(still_running(pid));
  ::close(to_program[1]);  // the answer never comes
  std::string rest;
  EXPECT_TRUE(wait_for(from_program[0], rest,
                       " Saisie clavier (1) ou fichier (2) : \n"));
  EXPECT_EQ(exit_status_of(pid), 2);
  ::close(from_program[0]);
}

}  // namespace
