// The end mark across successive free-form reads of one unit: files that
// end, and a keyboard at a terminal where the end-of-input key may be
// pressed and typing then goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"

namespace textio {
namespace {

// One record as the data files hold it: a station name and three reals.
struct Record {
  FixedText<8> station{"--------"};
  double x = -1.0;
  double y = -1.0;
  double z = -1.0;

  Outcome read(InputBuffer& in, ReadFailure& failure) {
    const Item items[] = {Item::text(station.ref()), Item::real(x),
                          Item::real(y), Item::real(z)};
    return read_free_form(in, items, failure);
  }
};

Outcome read_integer(InputBuffer& in, std::int32_t& value) {
  ReadFailure failure;
  const Item items[] = {Item::integer(value)};
  return read_free_form(in, items, failure);
}

TEST(FreeFormEndMark, LastRecordWithoutLineEndThenEndAtEveryRead) {
  InputBuffer in;
  in.attach_text("A 1 2 3\nB 4 5 6");
  Record record;
  ReadFailure failure;
  ASSERT_EQ(record.read(in, failure), Outcome::ok);
  ASSERT_EQ(record.read(in, failure), Outcome::ok);
  EXPECT_EQ(record.station.view(), "B       ");
  EXPECT_EQ(record.z, 6.0);
  EXPECT_TRUE(in.end_mark());
  for (int attempt = 0; attempt < 2; ++attempt) {
    failure = {};
    EXPECT_EQ(record.read(in, failure), Outcome::end);
    EXPECT_EQ(failure.message, "End of file");
    EXPECT_EQ(record.station.view(), "B       ");
  }
}

TEST(FreeFormEndMark, TrailingEmptyLinesAreSkippedThenEnd) {
  InputBuffer in;
  in.attach_text("B 4 5 6\n\n  \n\n");
  Record record;
  ReadFailure failure;
  ASSERT_EQ(record.read(in, failure), Outcome::ok);
  EXPECT_FALSE(in.end_mark());
  EXPECT_EQ(record.read(in, failure), Outcome::end);
  EXPECT_EQ(failure.line, 5u);
  EXPECT_EQ(record.x, 4.0);
}

TEST(FreeFormEndMark, AnEmptyFileAlreadyMarkedEndsTheFirstRead) {
  // A unit connected to an empty file starts with its end mark set: not
  // even the one line end that an exhausted input first reads as.
  InputBuffer in;
  in.attach_text("");
  in.set_end_mark();
  std::int32_t value = 7;
  EXPECT_EQ(read_integer(in, value), Outcome::end);
  EXPECT_EQ(value, 7);
}

TEST(FreeFormFailure, ASourceThatFailsIsAnErrorWithTheSystemsReason) {
  // Reading a directory fails: that is no end of the input, and the read
  // must not pass it off as one.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  InputBuffer in;
  in.attach(fd);
  std::int32_t value = 7;
  ReadFailure failure;
  const Item items[] = {Item::integer(value)};
  EXPECT_EQ(read_free_form(in, items, failure), Outcome::error);
  EXPECT_EQ(failure.message, std::strerror(EISDIR));
  EXPECT_TRUE(failure.system);
  EXPECT_FALSE(in.end_mark());
  EXPECT_EQ(value, 7);
  in.detach();
  ::close(fd);
}

TEST(FreeFormFailure, AFailureMidRecordKeepsNoneOfItsValuesAndStays) {
  // The record's start is buffered; the source then fails. The value cut
  // by the failure must not be taken as the last of a line, and a second
  // read must not ask the source again once it has failed, even when it
  // would now deliver.
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dir, 0);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::write(pipe_fds[1], "A 1 2", 5), 5);
  InputBuffer in;
  in.attach(pipe_fds[0]);
  ASSERT_EQ(in.take(), 'A');
  in.untake();
  // From here the same descriptor reads a directory.
  ASSERT_GE(::dup2(dir, pipe_fds[0]), 0);
  Record record;
  ReadFailure failure;
  EXPECT_EQ(record.read(in, failure), Outcome::error);
  EXPECT_TRUE(failure.system);
  EXPECT_EQ(failure.message, std::strerror(EISDIR));
  EXPECT_EQ(record.station.view(), "A       ");
  EXPECT_EQ(record.x, 1.0);
  EXPECT_EQ(record.y, -1.0) << "the cut value was taken";
  EXPECT_FALSE(in.end_mark());

  const int file = ::open("/proc/self/exe", O_RDONLY);
  ASSERT_GE(file, 0);
  ASSERT_GE(::dup2(file, pipe_fds[0]), 0);
  failure = {};
  EXPECT_EQ(record.read(in, failure), Outcome::error);
  EXPECT_EQ(failure.message, std::strerror(EISDIR));
  in.detach();
  for (const int fd : {dir, file, pipe_fds[0], pipe_fds[1]}) ::close(fd);
}

// A pseudo-terminal in canonical mode without echo: what the test types on
// the master side, a read takes from the slave as from a keyboard; ^D is
// the end-of-input key.
class Terminal {
 public:
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      return;
    }
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios modes{};
    if (slave_ >= 0 && ::tcgetattr(slave_, &modes) == 0) {
      modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      modes.c_lflag |= ICANON;
      ::tcsetattr(slave_, TCSANOW, &modes);
    }
  }
  ~Terminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool ready() const { return slave_ >= 0; }
  int keyboard() const { return slave_; }
  void type(std::string_view keys) const {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

constexpr std::string_view kEndKey = "\x04";

TEST(FreeFormTerminal, FirstEndKeyOnAnEmptyLineActsAsALineEnd) {
  Terminal terminal;
  ASSERT_TRUE(terminal.ready());
  InputBuffer in;
  in.attach(terminal.keyboard());
  terminal.type(kEndKey);
  terminal.type("5\n");
  std::int32_t value = 0;
  EXPECT_EQ(read_integer(in, value), Outcome::ok);
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(in.end_mark());
  in.detach();
}

TEST(FreeFormTerminal, SecondEndKeyEndsTheRead) {
  Terminal terminal;
  ASSERT_TRUE(terminal.ready());
  InputBuffer in;
  in.attach(terminal.keyboard());
  terminal.type(kEndKey);
  terminal.type(kEndKey);
  std::int32_t value = 9;
  EXPECT_EQ(read_integer(in, value), Outcome::end);
  EXPECT_EQ(value, 9);
  in.detach();
}

TEST(FreeFormTerminal, OnceMarkedTextAfterTheValuesEndsTheRead) {
  Terminal terminal;
  ASSERT_TRUE(terminal.ready());
  InputBuffer in;
  in.attach(terminal.keyboard());
  terminal.type(kEndKey);
  terminal.type("5\n");
  std::int32_t value = 0;
  ASSERT_EQ(read_integer(in, value), Outcome::ok);
  // Dropping the rest of the line finds the end mark set.
  terminal.type("6 7\n");
  EXPECT_EQ(read_integer(in, value), Outcome::end);
  EXPECT_EQ(value, 6);
  // An answer with nothing after its value is still read.
  terminal.type("8\n");
  EXPECT_EQ(read_integer(in, value), Outcome::ok);
  EXPECT_EQ(value, 8);
  in.detach();
}

}  // namespace
}  // namespace textio
