/*
 * Checks read_line and read_whole_line, mostly on text held in memory. The table tests read twice
 * from one buffer, so that the second result shows where the first read stopped. The remaining
 * tests cover how line input gets on with an end mark and with a free-form read before it, and how
 * it reports what a real descriptor does, using a directory that cannot be read and a
 * pseudo-terminal on which the end key is pressed.
 */
#include "textio/read/line_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "textio/read/free_form.h"

namespace textio {
namespace {

struct Case {
  const char* input;
  // The width limits how many characters are taken from the line, while the length is the room in
  // the variable. With width 5 and length 3, "abcde" stores "cde", but the single X of the next
  // line is stored from the left as "X  ".
  std::size_t width;
  std::size_t length;  // L of the variable
  const char* stored;  // the variable afterwards; it starts as all "#"
  Outcome outcome;
  const char* next;  // what a second read of the same width stores
  Outcome next_outcome;
  const char* what;
};

constexpr Outcome kOk = Outcome::ok;
constexpr Outcome kEnd = Outcome::end;

// Passes the string's present size as the length of the variable, so the string must be sized
// beforehand; the read fills it in place and cannot lengthen it.
Outcome read_into(InputBuffer& in, std::size_t width, std::string& text,
                  ReadFailure& failure) {
  return read_line(in, width, {text.data(), text.size()}, failure);
}

// The outcome end does not mean that nothing was stored: "abc" without a line end fills the
// variable and still returns end, and only an input with nothing left keeps the "#". A CR ends the
// line while characters are being taken, but not once the width is full: after "abcdefgh" the skip
// goes past the CR and the X up to the LF, so Y comes next.
TEST(LineInput, TakesTheLineAsItStands) {
  // clang-format off
  const Case cases[] = {
  // input                 width L  stored       outcome next        next outcome what
    {"  abc\nX\n",         8,    8, "  abc   ",  kOk,    "X       ",  kOk,  "leading blanks stay"},
    {"abcdefghijk\nX\n",   8,    8, "abcdefgh",  kOk,    "X       ",  kOk,  "the rest of a long line is skipped"},
    {"abcdefgh\nX\n",      8,    8, "abcdefgh",  kOk,    "X       ",  kOk,  "a line of exactly the width"},
    {"\nX\n",              8,    8, "        ",  kOk,    "X       ",  kOk,  "an empty line gives blanks"},
    {"abc\r\nX\n",         8,    8, "abc     ",  kOk,    "X       ",  kOk,  "CR LF is stored as neither"},
    {"abc\rX\n",           8,    8, "abc     ",  kOk,    "X       ",  kOk,  "a CR alone ends the line"},
    {"abc\r",              8,    8, "abc     ",  kOk,    "########",  kEnd, "a CR at the very end ends the line"},
    {"abcdefgh\rX\nY\n",   8,    8, "abcdefgh",  kOk,    "Y       ",  kOk,  "only an LF ends the skip"},
    {"UTM,x\nGEO\n",       3,    3, "UTM",       kOk,    "GEO",       kOk,  "the first three characters"},
    {"a'b,c\td\n",         8,    8, "a'b,c\td ", kOk,    "########",  kEnd, "quotes, commas and tabs are ordinary"},
    {"abc",                8,    8, "abc     ",  kEnd,   "########",  kEnd, "a last line without its line end"},
    {"abcdefghij",         8,    8, "abcdefgh",  kEnd,   "########",  kEnd, "the skip meets the end"},
    {"",                   8,    8, "########",  kEnd,   "########",  kEnd, "nothing left: the variable is unchanged"},
    {"abcde\nX\n",         5,    3, "cde",       kOk,    "X  ",       kOk,  "a width beyond L keeps the last L"},
    {"a line of twenty+ chars\n", 20, 20, "a line of twenty+ ch", kOk, "####################", kEnd, "a line is cut at the width"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputBuffer in;
    in.attach_text(c.input);
    std::string text(c.length, '#');
    ReadFailure failure;
    EXPECT_EQ(read_into(in, c.width, text, failure), c.outcome);
    EXPECT_EQ(text, c.stored);
    if (c.outcome == Outcome::end) {
      EXPECT_EQ(failure.message, "End of file");
    }
    // A string of its own, filled with "#" again, so that text left from the first read cannot
    // pass for a result of the second.
    std::string next(c.length, '#');
    EXPECT_EQ(read_into(in, c.width, next, failure), c.next_outcome);
    EXPECT_EQ(next, c.next);
  }
}

TEST(WholeLine, TakesTheLineWholeWithinItsCapacity) {
  struct WholeCase {
    const char* input;
    std::size_t capacity;
    const char* head;  // kept; "#" when the line is left unchanged
    // Counted over the whole line up to its last character that is not a blank, even beyond the
    // capacity: "abcd  ef  " gives 8 although 4 characters are kept.
    std::uint64_t trimmed_length;
    // Expected to be true as long as nothing but blanks fell outside the capacity, so "name"
    // followed by blanks fits into 4.
    bool fits;
    Outcome outcome;
    const char* next;  // what a second read keeps
    const char* what;
  };
  // clang-format off
  const WholeCase cases[] = {
  // input                          cap head                  trim fits   outcome next   what
    {"results_day1_final_v2.txt\nX\n", 30, "results_day1_final_v2.txt", 25, true, kOk, "X", "a name past 20 characters"},
    {" name   \nX\n",                8, " name   ",            5,  true,  kOk,  "X",   "trailing blanks kept, not counted"},
    {"name       \nX\n",             4, "name",                4,  true,  kOk,  "X",   "blanks past the capacity still fit"},
    {"abcdefgh\nX\n",                4, "abcd",                8,  false, kOk,  "X",   "a longer line is counted whole"},
    {"abcd  ef  \nX\n",              4, "abcd",                8,  false, kOk,  "X",   "a blank inside the line counts"},
    {"a\tb\nX\n",                    8, "a\tb",               3,  true,  kOk,  "X",   "a tab is no blank"},
    {"abc\r\nX\n",                   8, "abc",                 3,  true,  kOk,  "X",   "CR LF is one line end"},
    {"abcdefgh\rX\n",                 4, "abcd",                8,  false, kOk,  "X",   "a CR alone ends the line, past the capacity too"},
    {"\nX\n",                         8, "",                    0,  true,  kOk,  "X",   "an empty line"},
    {"abc",                           8, "abc",                 3,  true,  kEnd, "#",   "a last line without its line end"},
    {"",                              8, "#",                   0,  true,  kEnd, "#",   "nothing left: the line is unchanged"},
  };
  // clang-format on
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputBuffer in;
    in.attach_text(c.input);
    // The "#" and the 0 are what the row with empty input expects to find again, as the line is
    // not touched there.
    WholeLine line{"#", 0};
    ReadFailure failure;
    EXPECT_EQ(read_whole_line(in, c.capacity, line, failure), c.outcome);
    EXPECT_EQ(line.head, c.head);
    EXPECT_EQ(line.trimmed_length, c.trimmed_length);
    EXPECT_EQ(line.fits(), c.fits);
    if (c.outcome == Outcome::end) EXPECT_EQ(failure.message, "End of file");
    WholeLine next{"#", 0};
    (void)read_whole_line(in, c.capacity, next, failure);
    EXPECT_EQ(next.head, c.next);
  }
}

TEST(LineInput, IgnoresTheEndMark) {
  InputBuffer in;
  in.attach_text("abc\n");
  in.set_end_mark();
  std::string text(3, '#');
  ReadFailure failure;
  EXPECT_EQ(read_into(in, 3, text, failure), Outcome::ok);
  EXPECT_EQ(text, "abc");
}

TEST(LineInput, FollowsAFreeFormReadOnTheNextLine) {
  InputBuffer in;
  in.attach_text("7 8 9\nUTM\n");
  std::int32_t value = 0;
  ReadFailure failure;
  // Only the 7 has an item. The 8 and 9 must go with their line, or the line read below would find
  // them instead of "UTM".
  const Item items[] = {Item::integer(value)};
  ASSERT_EQ(read_free_form(in, items, failure), Outcome::ok);
  std::string text(3, '#');
  EXPECT_EQ(read_into(in, 3, text, failure), Outcome::ok);
  EXPECT_EQ(text, "UTM");
}

TEST(LineInput, ASystemFailureIsAnErrorWithTheSystemsWords) {
  // Reading a directory fails with EISDIR.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  // Opening a directory for reading succeeds, so the failure comes up only when read_line first
  // asks for data.
  ASSERT_GE(fd, 0);
  InputBuffer in;
  in.attach(fd);
  std::string text(8, '#');
  ReadFailure failure;
  EXPECT_EQ(read_into(in, 8, text, failure), Outcome::error);
  // Compared with strerror rather than a fixed text, because the wording depends on the system.
  EXPECT_EQ(failure.message, std::strerror(EISDIR));
  EXPECT_EQ(text, "########");
  // The buffer lets go of the descriptor before it is closed, so it does not keep a number that no
  // longer belongs to it.
  in.detach();
  ::close(fd);
}

// A terminal in its default line mode answers the end key at the start of a line with a read of
// zero bytes and then carries on. The reader has to report end at once, without asking for a
// second key press, and must not remember it, since the next read is expected to get "abc".
TEST(LineInput, OneEndKeyAtTheStartOfALineEndsTheRead) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  // The terminal side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from
  // becoming the controlling terminal of the test process.
  const int keyboard = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(keyboard, 0);
  // The literal is split because a \x escape takes in every hex digit that follows, and a, b and c
  // are hex digits. The two parts make 5 bytes: the end key, three letters and the line end.
  ASSERT_EQ(::write(master,
                    "\x04"
                    "abc\n",
                    5),
            5);
  InputBuffer in;
  in.attach(keyboard);
  std::string text(3, '#');
  ReadFailure failure;
  EXPECT_EQ(read_into(in, 3, text, failure), Outcome::end);
  EXPECT_EQ(text, "###");
  // Typing goes on after the key press.
  EXPECT_EQ(read_into(in, 3, text, failure), Outcome::ok);
  EXPECT_EQ(text, "abc");
  in.detach();
  ::close(keyboard);
  ::close(master);
}

}  // namespace
}  // namespace textio
