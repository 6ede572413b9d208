// The fast path: values read in place from the input's buffer against what
// their texts say: reals against their correctly rounded conversion
// (std::from_chars) and names as written, over many records of a station
// name and three reals, with numbers of every length the in-place reader
// takes (up to 15 significant digits) and beyond it, leading zeros, signs,
// bare and trailing points, other separators, records that cross the
// input's 64 KiB blocks, and values the careful reader must take instead
// (exponents, repeat counts, words, quoted and digit-first names); and
// integers, minus signs of zeros included, over records of degrees,
// minutes and seconds. Each read must also leave the input where the next
// record begins.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "textio/read/fixed_text.h"
#include "textio/read/free_form.h"

namespace textio {
namespace {

struct Record {
  std::string name;  // as the 8-character variable holds it, trimmed
  std::string numbers[3];
};

// A station name as written in the record, and as read.
struct Name {
  std::string written;
  std::string read;
};

// Names in the forms a data file may hold: short and long unquoted ones (both
// read in place), and quoted ones and ones that begin with a digit (read
// the careful way).
Name random_name(std::mt19937_64& rng, std::size_t i) {
  const std::string n = std::to_string(i);
  switch (rng() % 6) {
    case 0: {
      const std::string name = "STATION" + n;
      return {name, name.substr(0, 8)};
    }
    case 1:
      return {"O'H" + n, ("O'H" + n).substr(0, 8)};
    case 2:
      return {"'Q " + n + "'", ("Q " + n).substr(0, 8)};
    case 3:
      return {n + "X", (n + "X").substr(0, 8)};
    default:
      return {"P" + n, ("P" + n).substr(0, 8)};
  }
}

// A real in one of the forms a data file may hold.
std::string random_real(std::mt19937_64& rng) {
  std::string text;
  switch (rng() % 8) {
    case 0:
      text = "-";
      break;
    case 1:
      text = "+";
      break;
    default:
      break;
  }
  const int whole = static_cast<int>(rng() % 11);
  const int leading_zeros = rng() % 6 == 0 ? static_cast<int>(rng() % 4) : 0;
  text.append(static_cast<std::size_t>(leading_zeros), '0');
  for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + rng() % 10);
  const int fraction = static_cast<int>(rng() % 14);
  if (whole == 0 && fraction == 0 && leading_zeros == 0) text += '7';
  if (fraction > 0 || rng() % 4 == 0) text += '.';
  for (int i = 0; i < fraction; ++i) {
    text += static_cast<char>('0' + rng() % 10);
  }
  // Now and then a form that only the careful reader takes.
  switch (rng() % 20) {
    case 0:
      text += "e" + std::to_string(static_cast<int>(rng() % 40) - 20);
      break;
    case 1:
      text += "D+2";
      break;
    case 2:
      text = "1*" + text;
      break;
    default:
      break;
  }
  return text;
}

// The value the text stands for, correctly rounded; "r*v" stands for v.
double expected_value(const std::string& text) {
  std::string t =
      text.substr(text.find('*') == std::string::npos ? 0 : text.find('*') + 1);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  for (char& c : t) {
    if (c == 'D') c = 'e';
  }
  // from_chars takes no bare trailing point before an exponent; none here.
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  EXPECT_EQ(end, t.data() + t.size()) << text;
  return value;
}

std::string separator(std::mt19937_64& rng) {
  static const char* const kSeparators[] = {" ", "  ", "\t", ", ", " ,", ";"};
  return kSeparators[rng() % std::size(kSeparators)];
}

TEST(FreeFormFast, RecordsOfANameAndThreeRealsReadAsTheirTextsRound) {
  std::mt19937_64 rng(700000);
  std::vector<Record> records;
  std::string text;
  // Over 64 KiB, so that records cross the input's blocks.
  while (text.size() < 3 * 65536) {
    Record r;
    const Name name = random_name(rng, records.size());
    r.name = name.read;
    text += name.written;
    for (std::string& number : r.numbers) {
      number = random_real(rng);
      text += separator(rng) + number;
    }
    text += rng() % 8 == 0 ? "\r\n" : "\n";
    records.push_back(r);
  }
  char path[] = "/tmp/free_form_fast_test.XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()),
            static_cast<ssize_t>(text.size()));
  ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  InputBuffer in;
  in.attach(fd);

  int mismatches = 0;
  for (const Record& r : records) {
    FixedText<8> name;
    double values[3] = {};
    ReadFailure failure;
    const Item items[] = {Item::text(name.ref()), Item::real(values[0]),
                          Item::real(values[1]), Item::real(values[2])};
    ASSERT_EQ(read_free_form(in, items, failure), Outcome::ok) << r.name;
    // The name read also shows that the read before ended where this began.
    ASSERT_EQ(name.trimmed(), r.name);
    for (int i = 0; i < 3; ++i) {
      const double expected = expected_value(r.numbers[i]);
      if (std::bit_cast<std::uint64_t>(values[i]) ==
          std::bit_cast<std::uint64_t>(expected)) {
        continue;
      }
      if (++mismatches > 10) continue;
      ADD_FAILURE() << r.name << " [" << r.numbers[i] << "] read " << values[i]
                    << ", expected " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
  ::close(fd);
  ::unlink(path);
}

// An integer as a data record may hold it, up to the largest one taken.
std::string random_integer(std::mt19937_64& rng) {
  static const char* const kEdges[] = {"2147483647", "-2147483647", "-0",
                                       "+0",         "0007",        "-00",
                                       "1000000000", "02147483647", "+59"};
  if (rng() % 4 == 0) return kEdges[rng() % std::size(kEdges)];
  const char* const sign = rng() % 3 == 0 ? "-" : (rng() % 5 == 0 ? "+" : "");
  return sign + std::to_string(rng() % (std::uint64_t{1} << (rng() % 32)));
}

// Records of degrees, minutes and seconds: name, two integers and a real
// twice, then the altitude; the integers as their texts say, "-0" with its
// minus sign.
TEST(FreeFormFast, DegreesMinutesSecondsRecordsReadAsWritten) {
  std::mt19937_64 rng(453007);
  struct Dms {
    std::string integers[4];
  };
  std::vector<Dms> records;
  std::string text;
  while (text.size() < 2 * 65536) {
    Dms r;
    text += "S" + std::to_string(records.size());
    for (int i = 0; i < 4; ++i) {
      r.integers[i] = random_integer(rng);
      text += separator(rng) + r.integers[i];
      if (i % 2 == 1) text += separator(rng) + "12.5";
    }
    text += " 100\n";
    records.push_back(r);
  }
  InputBuffer in;
  in.attach_text(text);
  for (std::size_t k = 0; k < records.size(); ++k) {
    FixedText<8> name;
    std::int32_t values[4] = {};
    bool minus[4] = {};
    double seconds[2] = {};
    double altitude = 0;
    ReadFailure failure;
    const Item items[] = {Item::text(name.ref()),
                          Item::integer(values[0], &minus[0]),
                          Item::integer(values[1], &minus[1]),
                          Item::real(seconds[0]),
                          Item::integer(values[2], &minus[2]),
                          Item::integer(values[3], &minus[3]),
                          Item::real(seconds[1]),
                          Item::real(altitude)};
    ASSERT_EQ(read_free_form(in, items, failure), Outcome::ok) << k;
    ASSERT_EQ(name.trimmed(), "S" + std::to_string(k));
    for (int i = 0; i < 4; ++i) {
      const std::string& t = records[k].integers[i];
      std::int64_t expected = 0;
      const std::size_t skip = t[0] == '+' ? 1 : 0;
      std::from_chars(t.data() + skip, t.data() + t.size(), expected);
      EXPECT_EQ(values[i], expected) << t;
      EXPECT_EQ(minus[i], t[0] == '-') << t;
    }
    EXPECT_EQ(altitude, 100.0);
  }
}

}  // namespace
}  // namespace textio
