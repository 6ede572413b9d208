// Lines on their way to a file that is not a terminal: built in the unit's
// block where it has room and on the side where it has not, they must reach
// the file as the same bytes, at the same moments, as whole records copied
// into an 8192-byte block: the first record at once, then a block each time
// the next record does not fit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

#include "support/scratch_name.h"
#include "textio/io.h"

namespace textio {
namespace {

constexpr std::size_t kBlock = 8192;

// Where the bytes should be: how many have reached the file, how many wait
// in the block.
struct BlockModel {
  std::size_t written = 0;
  std::size_t waiting = 0;
  bool first = true;

  void record(std::size_t size) {
    if (size > kBlock - waiting) {
      written += waiting;
      waiting = 0;
    }
    waiting += size;
    if (first) {  // standard output's first record goes out at once
      written += waiting;
      waiting = 0;
      first = false;
    }
  }
};

class LineOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = scratch_name("line_output_test");
    fd_ = ::mkstemp(path.data());
    ASSERT_GE(fd_, 0);
    path_ = path;
  }
  void TearDown() override {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  std::size_t file_size() const {
    struct stat st {};
    ::fstat(fd_, &st);
    return static_cast<std::size_t>(st.st_size);
  }
  std::string file_bytes() const {
    std::string bytes(file_size(), '\0');
    EXPECT_EQ(::pread(fd_, bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    return bytes;
  }

  int fd_ = -1;
  std::string path_;
};

TEST_F(LineOutputTest, BlocksFillAndGoOutAsWholeRecordsDo) {
  Io io(STDIN_FILENO, fd_, STDERR_FILENO);
  static constexpr Layout kAngles{"(5X,3F17.8)"};
  static constexpr Layout kTrdRecord{"(2a,3(a,F15.4))"};
  std::mt19937_64 rng(8192);
  BlockModel model;
  std::string expected;
  const std::string texts = "-- Coordinates on ellipsoid : --     Longitude";
  for (int i = 0; i < 5000; ++i) {
    std::string line;
    switch (rng() % 4) {
      case 0: {  // a heading of 1 to 46 characters
        const std::string text = texts.substr(0, 1 + rng() % texts.size());
        io.wrfree(io.console, text);
        line = " " + text + "\n";
        break;
      }
      case 1: {
        const auto n = static_cast<std::int32_t>(rng());
        io.wrfree(io.console, "Fuseau utilise : ", n);
        const std::string digits = std::to_string(n);
        // The text, a separating blank, the integer in 11 positions.
        line = " Fuseau utilise :  " + std::string(11 - digits.size(), ' ') +
               digits + "\n";
        break;
      }
      default: {
        const double x = static_cast<double>(rng() % 100000000) / 7.0;
        const bool record = rng() % 2 == 0;
        char built[kMaxLine];
        std::size_t n = 0;
        if (record) {
          io.wrlayout(io.console, kTrdRecord,
                      {"PT1     ", ";TRD", ";", x, ";", -x, ";", x * 3});
          const OutItem items[] = {"PT1     ", ";TRD", ";", x,
                                   ";",        -x,     ";", x * 3};
          n = format_line(kTrdRecord, items, built);
        } else {
          io.wrlayout(io.console, kAngles, {x, -x, x / 3});
          const OutItem items[] = {x, -x, x / 3};
          n = format_line(kAngles, items, built);
        }
        line.assign(built, n);
        break;
      }
    }
    model.record(line.size());
    expected += line;
    ASSERT_EQ(file_size(), model.written) << "after line " << i;
  }
  io.stop_plain();
  EXPECT_EQ(io.exit_status(), 0);
  EXPECT_EQ(file_bytes(), expected);
}

}  // namespace
}  // namespace textio
