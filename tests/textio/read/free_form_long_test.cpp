// Values far longer than any buffer: reals whose deciding digit lies
// beyond the digits the reader keeps, huge exponents, and a line of tens of
// megabytes read without the heap growing.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"

namespace textio {
namespace {

// Each call reads from a fresh buffer, so no end mark or leftover input passes from one case to
// the next. The value starts at -1.0, which no case expects, so a read that stores nothing shows
// up as a wrong result.
double read_real(const std::string& input, Outcome& outcome) {
  InputBuffer in;
  in.attach_text(input);
  double value = -1.0;
  ReadFailure failure;
  const Item items[] = {Item::real(value)};
  outcome = read_free_form(in, items, failure);
  return value;
}

std::string repeated(char c, std::size_t count) {
  return std::string(count, c);
}

// 1 + 2^-53: the exact midpoint between 1 and the next double.
constexpr std::string_view kMidpointAboveOne =
    "1.00000000000000011102230246251565404236316680908203125";
// 1 + 2^-52: the double after 1.
constexpr double kAfterOne =
    1.0000000000000002220446049250313080847263336181640625;

TEST(FreeFormLongReal, DigitsBeyondThoseKeptStillDecideTheRounding) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    std::string input;
    double expected;
    const char* what;
  };
  const std::size_t kMillion = 1000000;
  // The two integer forms rest on 9007199254740993, which is 2^53 + 1 and lies midway between the
  // doubles ending in 992 and 994. With 2000 zeros and a final 1, e-2001 puts the point just
  // before those zeros, leaving a tiny excess, so the result is 994. Without the 1 it is an exact
  // tie and goes to the even neighbour, 992.
  const Case cases[] = {
      {std::string(kMidpointAboveOne) + "\n", 1.0,
       "an exact tie goes to the even neighbour"},
      {std::string(kMidpointAboveOne) + repeated('0', kMillion) + "\n", 1.0,
       "a tie followed by a million zeros is still a tie"},
      {std::string(kMidpointAboveOne) + repeated('0', kMillion) + "1\n",
       kAfterOne, "a nonzero digit a million places after a tie rounds up"},
      {"1.00000000000000011102230246251565404236316680908203124" +
           repeated('9', kMillion) + "\n",
       1.0, "a million nines just below a tie round down"},
      {"9007199254740993" + repeated('0', 2000) + "1e-2001\n",
       9007199254740994.0, "above a tie, the deciding digit given as integer"},
      {"9007199254740993" + repeated('0', 2000) + "e-2000\n",
       9007199254740992.0, "a tie written with trailing integer zeros"},
      {"1" + repeated('0', kMillion) + "e-1000000\n", 1.0,
       "a million integer digits brought back by the exponent"},
      {"0." + repeated('0', kMillion) + "1e1000001\n", 1.0,
       "a million fraction zeros brought back by the exponent"},
      {"1" + repeated('0', 400) + "\n", infinity,
       "an integer of 401 digits overflows"},
      {"1e" + repeated('9', 100) + "\n", infinity,
       "an exponent of a hundred digits"},
      {"1e-" + repeated('9', 100) + "\n", 0.0,
       "a negative exponent of a hundred digits"},
      {"0e" + repeated('9', 100) + "\n", 0.0,
       "zero times any power of ten is zero"},
      {"." + repeated('0', kMillion) + "e" + repeated('9', 30) + "\n", 0.0,
       "no nonzero digit at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome outcome = Outcome::stopped;
    // This runs before the outcome is checked because the call fills it in. Plain equality is
    // intended: correct rounding allows just one double, and infinity equals itself.
    EXPECT_EQ(read_real(c.input, outcome), c.expected);
    EXPECT_EQ(outcome, Outcome::ok);
  }
}

TEST(FreeFormLongText, AMillionCharacterTextKeepsItsFirstCharacters) {
  InputBuffer in;
  // One read spans both lines. The real after each text shows that the reader dropped the
  // characters beyond the eighth and stopped exactly at the text's end, since a leftover x or y
  // would be met where a number is due.
  in.attach_text("'" + repeated('x', 1000000) + "' 5\n" +
                 repeated('y', 1000000) + " 6\n");
  FixedText<8> quoted;
  FixedText<8> unquoted;
  double first = 0.0;
  double second = 0.0;
  ReadFailure failure;
  const Item items[] = {Item::text(quoted.ref()), Item::real(first),
                        Item::text(unquoted.ref()), Item::real(second)};
  ASSERT_EQ(read_free_form(in, items, failure), Outcome::ok);
  EXPECT_EQ(quoted.view(), "xxxxxxxx");
  EXPECT_EQ(unquoted.view(), "yyyyyyyy");
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(second, 6.0);
}

// Bytes in use by the main thread's heap, large blocks included.
std::size_t heap_in_use() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

bool write_all(int fd, std::string_view bytes) {
  // A write to a pipe may accept fewer bytes than asked, so the rest is offered again until none
  // is left. A false return ends the writer's loops early.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

TEST(FreeFormLongLine, HeapStaysFlatWhileAHugeLineIsRead) {
  // A real of 32 MiB digits and a text of 32 MiB come through a pipe while
  // the writer watches the reading thread's heap: a reader that stored the
  // line would show it there.
  {
    // Under a sanitizer's allocator the heap statistics stand still.
    const std::size_t before = heap_in_use();
    const auto probe = std::make_unique<char[]>(std::size_t{1} << 21);
    // A volatile store keeps the allocation from being optimised away.
    static_cast<volatile char*>(probe.get())[0] = 1;
    // If a 2 MiB block does not raise the figure by at least its own size, the flatness check at
    // the end would pass whatever the reader did, so the test is skipped.
    if (heap_in_use() - before < (std::size_t{1} << 21)) {
      GTEST_SKIP() << "heap statistics do not follow allocations here";
    }
  }
  // 512 chunks of 65536 bytes make 33554432, the exponent written after the zeros, so the huge
  // number comes out as exactly 1. Changing either constant means changing that exponent too.
  constexpr std::size_t kChunks = 512;
  constexpr std::size_t kChunk = 65536;
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const std::size_t baseline = heap_in_use();
  std::atomic<std::size_t> peak{baseline};
  // The writer needs its own thread: a pipe holds far less than the line, so writing it all before
  // reading would block for ever.
  std::thread writer([&] {
    const std::string zeros(kChunk, '0');
    const std::string letters(kChunk, 'z');
    bool written = write_all(pipe_fds[1], "1");
    for (std::size_t i = 0; written && i < kChunks; ++i) {
      written = write_all(pipe_fds[1], zeros);
      // The separate load and store lose no update, as this thread alone changes the peak.
      peak = std::max(peak.load(), heap_in_use());
    }
    written = written && write_all(pipe_fds[1], "e-33554432 ");
    for (std::size_t i = 0; written && i < kChunks; ++i) {
      written = write_all(pipe_fds[1], letters);
      peak = std::max(peak.load(), heap_in_use());
    }
    if (written) write_all(pipe_fds[1], "\n");
    ::close(pipe_fds[1]);
  });

  InputBuffer in;
  in.attach(pipe_fds[0]);
  double value = 0.0;
  FixedText<8> text;
  ReadFailure failure;
  const Item items[] = {Item::real(value), Item::text(text.ref())};
  const Outcome outcome = read_free_form(in, items, failure);
  // Joining first makes the peak final before it is compared.
  writer.join();
  in.detach();
  ::close(pipe_fds[0]);

  EXPECT_EQ(outcome, Outcome::ok);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(text.view(), "zzzzzzzz");
  // The peak starts at the baseline and never falls, so the unsigned difference cannot wrap. The 1
  // MiB allowance is a small part of the 64 MiB line.
  EXPECT_LT(peak.load() - baseline, std::size_t{1} << 20);
}

}  // namespace
}  // namespace textio
