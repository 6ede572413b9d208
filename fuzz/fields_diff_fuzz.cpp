// A fuzzed double through every layout the program writes, each line built
// by the output path's builder of each layout constant, fixed while the
// program compiles (twice, so that the second time the digits come from
// the memo), by the careful builder, and
// field by field by format_f and format_f_careful: all byte for byte equal
// to the line and fields put together from the exact decimal value of the
// double. The first difference stops the target with the value, the layout
// and both texts.
//
// Input: byte 0 chooses how the rest becomes the double (Mapping, low three
// bits); bit 3 of byte 0 sets its sign. The value's neighbours and its
// negation fill the other F fields of a line; the last four bytes give the
// integers of the I fields, the bytes before them the station name.
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/layouts.h"
#include "textio/fields/field.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"
#include "textio/fields/reference_fields.h"

namespace {

using textio::FieldMemo;
using textio::Layout;
using textio::OutItem;

// ---- from bytes to the double

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  std::uint64_t next64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{next()} << (8 * i);
    return v;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The decimals of the program's F fields.
constexpr int kDecimals[] = {4, 5, 8};

// Moves `x` by `steps` doubles up or down.
double step(double x, int steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
  for (; steps < 0; ++steps) x = std::nextafter(x, -HUGE_VAL);
  return x;
}

// -4 to 4 doubles away.
int steps_from(std::uint8_t byte) { return byte % 9 - 4; }

double from_text(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Values where the fast F digits have their edges: zeros, the ends of the
// range, the subnormals, the edges of the 64-bit cut (2^53, 2^64, 10^19)
// and of the fields' widths.
constexpr double kSpecial[] = {
    0.0,
    std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::signaling_NaN(),
    DBL_MIN,
    DBL_TRUE_MIN,
    DBL_MAX,
    0x1p-11,
    0x1p-14,
    0x1p-63,
    0x1p-64,
    0x1p52,
    0x1p53,
    0x1p63,
    0x1p64,
    1e15,
    1e16,
    1e17,
    1e18,
    1e19,
    0.5,
    0.05,
    9.99995,
    99999.99995,
    999999.99995,
    9999999999.99995,
    0.00005,
    0.000005,
    0.000000005,
};

enum class Mapping {
  bits,        // the next 8 bytes as the double's bits
  decimal,     // digits and a decimal exponent, correctly rounded
  boundary,    // a rounding boundary at d decimals, and its neighbours
  nines,       // k.ddd4999..., where the 23-digit rounding may carry
  special,     // an entry of kSpecial, and its neighbours
  magnitude,   // a random mantissa at a magnitude the fields show
  bits_again,  // as bits
  boundary_k,  // a boundary with a small k
};

std::string digits_of(Bytes& in, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) {
    digits += static_cast<char>('0' + in.next() % 10);
  }
  return digits;
}

double boundary(Bytes& in, bool small) {
  const int d = kDecimals[in.next() % 3];
  std::uint64_t k = in.next64() >> (in.next() % 64);
  if (small) k %= 100000;
  // (k + 1/2) * 10^-d, the double nearest to it.
  const double tie =
      from_text(std::to_string(k) + "5e-" + std::to_string(d + 1));
  return step(tie, steps_from(in.next()));
}

// A mantissa from the bytes with a binary exponent from 2^-45 to 2^66:
// the magnitudes the program's fields show, and those just beyond them.
double magnitude(Bytes& in) {
  const std::uint64_t mantissa = in.next64() & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t biased = 1023 - 45 + in.next() % 112;
  return std::bit_cast<double>(biased << 52 | mantissa);
}

double value_from(std::uint8_t choice, Bytes& in) {
  switch (static_cast<Mapping>(choice & 7u)) {
    case Mapping::bits:
    case Mapping::bits_again:
      return std::bit_cast<double>(in.next64());
    case Mapping::decimal: {
      const int exponent = in.next() * 3 - 400 + in.next() % 3;
      const std::string digits = digits_of(in, 1 + in.next() % 30);
      return from_text("0." + digits + "e" + std::to_string(exponent));
    }
    case Mapping::boundary:
      return boundary(in, false);
    case Mapping::boundary_k:
      return boundary(in, true);
    case Mapping::nines: {
      const int d = kDecimals[in.next() % 3];
      const std::string whole = digits_of(in, in.next() % 12);
      const std::string fraction = digits_of(in, static_cast<std::size_t>(d));
      const std::string nines(in.next() % 24, '9');
      const double x = from_text(whole + "0." + fraction + "4" + nines +
                                 digits_of(in, in.next() % 4));
      return step(x, steps_from(in.next()));
    }
    case Mapping::special: {
      const double x = kSpecial[in.next() % std::size(kSpecial)];
      return std::isfinite(x) ? step(x, steps_from(in.next())) : x;
    }
    case Mapping::magnitude:
      return magnitude(in);
  }
  return 0.0;
}

// ---- the items of a line

// The items for `layout`: F fields take x, -x and x's upper neighbour in
// turn (the memo holds the digits of |x| after the first), I fields the
// integers in turn, A fields the station name and the record tags.
std::vector<OutItem> items_for(const Layout& layout, double x,
                               std::span<const OutItem> integers,
                               std::string_view station) {
  static constexpr std::string_view kTexts[] = {";UTM;", ";"};
  const double reals[] = {x, -x, std::nextafter(x, HUGE_VAL)};
  std::vector<OutItem> items;
  std::size_t real = 0;
  std::size_t integer = 0;
  std::size_t text = 0;
  for (const textio::Descriptor& d : layout.descriptors()) {
    switch (d.kind) {
      case textio::FieldKind::integer:
        items.push_back(integers[integer++ % integers.size()]);
        break;
      case textio::FieldKind::real:
        items.push_back(reals[real++ % 3]);
        break;
      case textio::FieldKind::text:
        items.push_back(text++ == 0 ? station : kTexts[text % 2]);
        break;
      case textio::FieldKind::blanks:
        break;
    }
  }
  return items;
}

// ---- the comparison

[[noreturn]] void differ(double x, const char* layout, const char* builder,
                         const std::string& expected, const std::string& got) {
  std::fprintf(stderr,
               "fields_diff: x = %a (%.17g) in %s, %s differs from the exact "
               "reference\n  reference: [%s]\n  got:       [%s]\n",
               x, x, layout, builder, expected.c_str(), got.c_str());
  std::abort();
}

using FixedBuilder = std::size_t (*)(std::span<const OutItem>, char*,
                                     FieldMemo&);

struct ProgramLayout {
  const char* notation;
  const Layout& layout;
  FixedBuilder fixed;
};

const ProgramLayout kLayouts[] = {
    {"(5X,3F17.8)", dialog::kAngles, &textio::build_line<dialog::kAngles>},
    {"(9X,I3,2x,I2,1x,F9.5)", dialog::kDms, &textio::build_line<dialog::kDms>},
    {"(5X,3(F14.4,3X))", dialog::kMetres, &textio::build_line<dialog::kMetres>},
    {"(a)", dialog::kText, &textio::build_line<dialog::kText>},
    {"(2a,f13.8,a1,f12.8,a1,f9.4)", dialog::kDecRecord,
     &textio::build_line<dialog::kDecRecord>},
    {"(2a,2(a1,I2,a1,I3,a1,F8.5))", dialog::kDmsRecord,
     &textio::build_line<dialog::kDmsRecord>},
    {"(2a,F15.4,a,F14.4,a,F9.4)", dialog::kUtmRecord,
     &textio::build_line<dialog::kUtmRecord>},
    {"(2a,3(a,F15.4))", dialog::kTrdRecord,
     &textio::build_line<dialog::kTrdRecord>},
};

constexpr std::size_t kGuard = 64;
constexpr char kGuardByte = '\x01';

// What a builder leaves in a room of kLineRoom bytes; the guard bytes after
// the room must stay as they were.
template <typename Build>
std::string built(double x, const char* layout, const char* builder,
                  Build build) {
  std::string room(textio::kLineRoom + kGuard, kGuardByte);
  const std::size_t n = build(room.data());
  if (room.find_first_not_of(kGuardByte, textio::kLineRoom) !=
      std::string::npos) {
    differ(x, layout, builder, "(the room left as it was)",
           "(bytes written past the room)");
  }
  return room.substr(0, n);
}

void check_line(const ProgramLayout& p, double x,
                const std::vector<OutItem>& items) {
  const std::string expected = textio::reference_line(p.layout, items);
  const std::span<const OutItem> list(items.data(), items.size());
  FieldMemo memo;
  for (const char* turn : {"first", "second"}) {
    const std::string fixed = built(x, p.notation, turn, [&](char* out) {
      return p.fixed(list, out, memo);
    });
    if (fixed != expected) {
      differ(x, p.notation, "the layout constant's builder", expected, fixed);
    }
  }
  const std::string careful = built(x, p.notation, "careful", [&](char* out) {
    return textio::format_line_careful(p.layout, list, out);
  });
  if (careful != expected) {
    differ(x, p.notation, "the careful builder", expected, careful);
  }
}

// Each F field of the program alone, through both writers.
void check_fields(double x) {
  for (const ProgramLayout& p : kLayouts) {
    for (const textio::Descriptor& d : p.layout.descriptors()) {
      if (d.kind != textio::FieldKind::real) continue;
      const std::string expected =
          textio::reference_field(x, d.width, d.decimals);
      std::string got(d.width, '?');
      textio::format_f(x, d.width, d.decimals, got.data());
      if (got != expected) differ(x, p.notation, "format_f", expected, got);
      textio::format_f_careful(x, d.width, d.decimals, got.data());
      if (got != expected) {
        differ(x, p.notation, "format_f_careful", expected, got);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  Bytes in(bytes.subspan(1));
  double x = value_from(data[0], in);
  if ((data[0] & 8u) != 0) x = -x;

  // The integers: the last four bytes, and the edges the I fields meet.
  std::int32_t n = 0;
  if (size >= 5) std::memcpy(&n, data + size - 4, sizeof n);
  const OutItem integers[] = {OutItem(n), OutItem(n % 1000), OutItem(n % 100),
                              OutItem::signed_integer(0, true)};
  // The station: up to 12 bytes before them, as printable characters.
  std::string station;
  for (std::size_t i = size >= 17 ? size - 16 : 1; i + 4 < size; ++i) {
    station += static_cast<char>(' ' + data[i] % 95);
  }

  check_fields(x);
  for (const ProgramLayout& p : kLayouts) {
    check_line(p, x, items_for(p.layout, x, integers, station));
  }
  return 0;
}
