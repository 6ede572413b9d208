// A read that the system fails: a statement that would ask again is not
// given the chance, since the same failure would come back for ever; the
// run stops with the system's reason. A data record's read, which handles
// every outcome, gets the failure itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "textio/io.h"

namespace textio {
namespace {

class ReadFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::open(".", O_RDONLY | O_DIRECTORY);
    out_ = ::memfd_create("out", 0);
    err_ = ::memfd_create("err", 0);
    ASSERT_GE(dir_, 0);
    ASSERT_GE(out_, 0);
    ASSERT_GE(err_, 0);
  }
  void TearDown() override {
    for (const int fd : {dir_, out_, err_}) ::close(fd);
  }
  std::string err_text() const {
    std::string text(4096, '\0');
    const ssize_t n = ::pread(err_, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
  }

  int dir_ = -1;
  int out_ = -1;
  int err_ = -1;
};

TEST_F(ReadFailureTest, AKeyboardAnswerThatWouldBeAskedAgainStopsTheRun) {
  // Line input and free-form input alike.
  for (const bool line : {false, true}) {
    SCOPED_TRACE(line ? "line input" : "free-form input");
    Io io(dir_, out_, err_);
    std::int32_t value = 0;
    FixedText<3> text;
    const Outcome outcome =
        line ? io.read_line(io.keyboard, 3, text.ref(), Handles::error)
             : io.read_free_form(io.keyboard, {Item::integer(value)},
                                 Handles::error);
    EXPECT_EQ(outcome, Outcome::stopped);
    EXPECT_EQ(io.exit_status(), 2);
    const std::string expected = std::string("(unit = 5, file = 'stdin')\n") +
                                 "Run-time error: " + std::strerror(EISDIR) +
                                 "\n";
    const std::string err = err_text();
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    ASSERT_EQ(::ftruncate(err_, 0), 0);
  }
}

TEST_F(ReadFailureTest, AReadHandlingEveryOutcomeGetsTheFailure) {
  Io io(dir_, out_, err_);
  std::int32_t value = 0;
  EXPECT_EQ(
      io.read_free_form(io.keyboard, {Item::integer(value)}, Handles::every),
      Outcome::error);
  EXPECT_FALSE(io.stopped());
  EXPECT_TRUE(io.last_failure().system);
  EXPECT_EQ(io.last_failure().message, std::strerror(EISDIR));
  EXPECT_EQ(err_text(), "");
}

}  // namespace
}  // namespace textio
