// The threaded filter reads most lines as runs of whole lines and cuts
// them on the thread that converts: the lines it gets must be those that
// reading one line at a time gives, wherever a read ends (in the middle of
// a CRLF, just after a CR alone), whatever the room left in a batch, and
// for lines too long to hold.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/line_source.h"

namespace {

using convert::LineSource;
using convert::RunLines;

// A line as a reader saw it: its bytes, or "<too long>".
using Lines = std::vector<std::string>;
const std::string kTooLong = "<too long>";

// A connected pair of sockets whose reads return one write at a time, so
// that the reader's blocks end exactly where the test says.
class Packets {
 public:
  explicit Packets(std::vector<std::string> packets) {
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds_), 0);
    writer_ = std::thread([this, packets = std::move(packets)] {
      for (const std::string& packet : packets) {
        EXPECT_EQ(::write(fds_[1], packet.data(), packet.size()),
                  static_cast<ssize_t>(packet.size()));
      }
      ::close(fds_[1]);
    });
  }
  ~Packets() {
    writer_.join();
    ::close(fds_[0]);
  }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
  std::thread writer_;
};

void add(Lines& lines, LineSource::Outcome got, std::string_view line) {
  lines.push_back(got == LineSource::Outcome::too_long ? kTooLong
                                                       : std::string(line));
}

// One line at a time.
Lines by_lines(int fd, std::size_t longest) {
  LineSource source(fd, longest);
  Lines lines;
  std::string_view line;
  for (;;) {
    const LineSource::Outcome got = source.next(line);
    if (got == LineSource::Outcome::end) return lines;
    EXPECT_NE(got, LineSource::Outcome::failure);
    if (got == LineSource::Outcome::failure) return lines;
    add(lines, got, line);
  }
}

// Runs of whole lines, asked for with the room that `rooms` gives in turn,
// and one line at a time where no run fits, as the threaded filter reads.
Lines by_runs(int fd, std::size_t longest, std::mt19937& random) {
  LineSource source(fd, longest);
  std::uniform_int_distribution<std::size_t> room(1, 4 * longest);
  Lines lines;
  for (;;) {
    const std::string_view run = source.next_lines(room(random));
    if (!run.empty()) {
      RunLines cut(run, longest);
      std::string_view line;
      bool too_long = false;
      while (cut.next(line, too_long)) {
        add(lines,
            too_long ? LineSource::Outcome::too_long
                     : LineSource::Outcome::line,
            line);
      }
      continue;
    }
    std::string_view line;
    const LineSource::Outcome got = source.next(line);
    if (got == LineSource::Outcome::end) return lines;
    EXPECT_NE(got, LineSource::Outcome::failure);
    if (got == LineSource::Outcome::failure) return lines;
    add(lines, got, line);
  }
}

// Lines of 0 to 2.5 times the longest, ended by LF, CRLF or a CR alone;
// the last one sometimes without its end or with a CR alone.
std::string input_of(std::size_t longest, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> count(0, 60);
  std::uniform_int_distribution<std::size_t> length(0, longest * 5 / 2);
  std::uniform_int_distribution<int> end(0, 3);
  std::string text;
  const std::size_t lines = count(random);
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t size = length(random);
    for (std::size_t j = 0; j < size; ++j) {
      text += static_cast<char>('a' + (i + j) % 26);
    }
    static const char* const kEnds[] = {"\n", "\r\n", "\r", ""};
    const int which = end(random);
    // A line without its end joins the next one: only the last may lack it.
    text += kEnds[which == 3 && i + 1 < lines ? 0 : which];
  }
  return text;
}

// `text` cut into writes of 1 to 24 bytes: fewer than a reader of a
// longest line of 16 ever has room for, since a packet read in part loses
// the rest.
std::vector<std::string> packets_of(const std::string& text,
                                    std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> size(1, 24);
  std::vector<std::string> packets;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = std::min(size(random), text.size() - at);
    packets.push_back(text.substr(at, n));
    at += n;
  }
  return packets;
}

TEST(LineRuns, RunsCutIntoTheLinesThatReadingOneAtATimeGives) {
  // With a longest line of 16 bytes the reader's block is 68 bytes, so
  // that every case crosses block edges and refills many times.
  constexpr std::size_t kLongest = 16;
  std::mt19937 random(20261217);
  for (int trial = 0; trial < 400; ++trial) {
    const std::string text = input_of(kLongest, random);
    const std::vector<std::string> packets = packets_of(text, random);
    Lines one_at_a_time;
    {
      Packets input(packets);
      one_at_a_time = by_lines(input.fd(), kLongest);
    }
    Lines runs;
    {
      Packets input(packets);
      runs = by_runs(input.fd(), kLongest, random);
    }
    ASSERT_EQ(runs, one_at_a_time)
        << "input: " << ::testing::PrintToString(text);
  }
}

TEST(LineRuns, ARunEndsOnlyWhereALineEndIsCertain) {
  struct Case {
    const char* what;
    std::vector<std::string> packets;
    std::size_t most;
    Lines runs;  // handed out in turn, up to the first empty one
  };
  // clang-format off
  const Case cases[] = {
    {"a CR as the last byte read may start a CRLF",
     {"ab\ncd\r", "\nef\n"}, 64, {"ab\n", "cd\r\nef\n"}},
    {"the LF of a CRLF just past the room comes with it",
     {"ab\r\ncd\n"}, 3, {"ab\r\n", "cd\n"}},
    {"a CR alone is a line end once the next byte is read",
     {"ab\rcd\n"}, 4, {"ab\r", "cd\n"}},
    {"at the end of the input the last line is whole without its end",
     {"ab\ncd"}, 64, {"ab\n", "cd"}},
    {"a line that does not fit in the room gives no run",
     {"abcdef\n"}, 4, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Packets input(c.packets);
    LineSource source(input.fd(), 16);
    Lines runs;
    for (std::string_view run = source.next_lines(c.most); !run.empty();
         run = source.next_lines(c.most)) {
      runs.emplace_back(run);
    }
    EXPECT_EQ(runs, c.runs) << c.what;
    // Drain the input so that the writer ends.
    std::string_view line;
    while (source.next(line) != LineSource::Outcome::end) {
    }
  }
}

}  // namespace
