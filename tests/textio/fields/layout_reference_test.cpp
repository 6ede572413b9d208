// The output path's line builders (build_line<kLayout>, which writes each
// line where it will be sent and lays blanks down in whole blocks, and the
// careful builder it hands over to) against lines put
// together field by field from the reference fields, for every layout of
// the program, with doubles at random and on either side of the rounding
// boundaries, many of them coming again in other fields as the program's
// values do; and the fast I field against the reference integer field.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "textio/fields/field.h"
#include "textio/fields/field_values.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"
#include "textio/fields/reference_fields.h"

namespace textio {
namespace {

// The builder of the lines of one layout constant, fixed while the test
// compiles.
using FixedBuilder = std::size_t (*)(std::span<const OutItem>, char*,
                                     FieldMemo&);

// The bytes a builder leaves in a buffer of kLineRoom, with guard bytes
// after it that must stay as they were: format_line_careful, which the
// fixed builders hand over to, when `fixed` is null.
std::string built_line(const Layout& layout, FixedBuilder fixed,
                       const std::vector<OutItem>& items, FieldMemo& memo) {
  constexpr std::size_t kGuard = 64;
  std::string room(kLineRoom + kGuard, '\x01');
  const std::span<const OutItem> list(items.data(), items.size());
  const std::size_t n = fixed != nullptr
                            ? fixed(list, room.data(), memo)
                            : format_line_careful(layout, list, room.data());
  EXPECT_EQ(room.substr(kLineRoom), std::string(kGuard, '\x01'));
  return room.substr(0, n);
}

// Draws the items of one line for `layout`, each of its descriptor's kind.
class ItemSource {
 public:
  explicit ItemSource(std::uint64_t seed) : rng_(seed) {
    for (const int d : {4, 5, 8}) {
      const auto near = around_boundaries(rng_, d, 2000);
      reals_.insert(reals_.end(), near.begin(), near.end());
    }
    const auto magnitudes = random_magnitudes(rng_, 4000);
    reals_.insert(reals_.end(), magnitudes.begin(), magnitudes.end());
    const auto bits = random_bit_patterns(rng_, 500);
    reals_.insert(reals_.end(), bits.begin(), bits.end());
    reals_.insert(reals_.end(), {0.0, -0.0, 1e300, -1e-300});
  }

  std::vector<OutItem> items_for(const Layout& layout) {
    std::vector<OutItem> items;
    for (const Descriptor& d : layout.descriptors()) {
      switch (d.kind) {
        case FieldKind::integer:
          items.push_back(integer());
          break;
        case FieldKind::real:
          items.push_back(real());
          break;
        case FieldKind::text:
          items.push_back(OutItem(std::string_view(text())));
          break;
        case FieldKind::blanks:
          break;
      }
    }
    return items;
  }

 private:
  OutItem integer() {
    const auto n = static_cast<std::int32_t>(rng_());
    switch (rng_() % 4) {
      case 0:
        return OutItem::signed_integer(0, true);  // "-0"
      case 1:
        return static_cast<std::int32_t>(n % 1000);
      case 2:
        return static_cast<std::int32_t>(n % 100);
      default:
        return n;
    }
  }
  // Half of the values come again from the last few drawn, as the
  // program writes a value on the console and again into a record: the
  // memo of F digits then has them.
  double real() {
    double& recent = recent_[rng_() % recent_.size()];
    if (rng_() % 2 == 0) return recent;
    recent = reals_[rng_() % reals_.size()];
    return recent;
  }
  // Texts of 0 to 12 characters; kept alive in a ring, since items only
  // point at their text.
  const std::string& text() {
    std::string& slot = texts_[next_text_++ % texts_.size()];
    slot.assign(rng_() % 13, 'a');
    for (char& c : slot) c = static_cast<char>('A' + rng_() % 26);
    return slot;
  }

  std::mt19937_64 rng_;
  std::vector<double> reals_;
  std::array<double, 16> recent_{};
  std::vector<std::string> texts_ = std::vector<std::string>(64);
  std::size_t next_text_ = 0;
};

// The program's layouts, each with its builder fixed at compile time.
constexpr Layout kAngles{"(5X,3F17.8)"};
constexpr Layout kDms{"(9X,I3,2x,I2,1x,F9.5)"};
constexpr Layout kMetres{"(5X,3(F14.4,3X))"};
constexpr Layout kText{"(a)"};
constexpr Layout kDecRecord{"(2a,f13.8,a1,f12.8,a1,f9.4)"};
constexpr Layout kDmsRecord{"(2a,2(a1,I2,a1,I3,a1,F8.5))"};
constexpr Layout kUtmRecord{"(2a,F15.4,a,F14.4,a,F9.4)"};
constexpr Layout kTrdRecord{"(2a,3(a,F15.4))"};

struct ProgramLayout {
  const Layout& layout;
  FixedBuilder fixed;
};

const ProgramLayout kLayouts[] = {
    {kAngles, &build_line<kAngles>},
    {kDms, &build_line<kDms>},
    {kMetres, &build_line<kMetres>},
    {kText, &build_line<kText>},
    {kDecRecord, &build_line<kDecRecord>},
    {kDmsRecord, &build_line<kDmsRecord>},
    {kUtmRecord, &build_line<kUtmRecord>},
    {kTrdRecord, &build_line<kTrdRecord>},
};

TEST(LineReference, ProgramLayoutsWithRandomAndBoundaryValues) {
  ItemSource source(5010844);
  FieldMemo memo;
  int mismatches = 0;
  for (const ProgramLayout& p : kLayouts) {
    for (int i = 0; i < 4000; ++i) {
      // A text item only points at its text, which lives in the source.
      const std::vector<OutItem> items = source.items_for(p.layout);
      const std::string expected = reference_line(p.layout, items);
      // Both builders, each on its own turn of the memo.
      for (const FixedBuilder fixed : {FixedBuilder{}, p.fixed}) {
        const std::string got = built_line(p.layout, fixed, items, memo);
        if (got == expected) continue;
        if (++mismatches > 10) continue;
        ADD_FAILURE() << (fixed == nullptr ? "careful" : "fixed")
                      << " builder: reference [" << expected << "] built ["
                      << got << "]";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The fixed builders hand the lines they do not build to the careful one:
// fewer items than fields, and texts too long for a line, which end the
// line before the first field that would not fit.
TEST(LineReference, FixedBuildersHandOverShortListsAndLongTexts) {
  const std::string long_text(300, 'L');
  const std::string longish_text(230, 'M');
  struct Case {
    const ProgramLayout& p;
    std::vector<OutItem> items;
    std::string line;
    const char* what;
  };
  const Case cases[] = {
      {kLayouts[0],
       {1.5, 2.5},
       "            1.50000000       2.50000000\n",
       "two items for three fields"},
      {kLayouts[0], {}, "\n", "no items"},
      {kLayouts[3],
       {std::string_view(long_text)},
       "\n",
       "a text longer than a line"},
      {kLayouts[7],
       {std::string_view(longish_text), ";TRD", ";", 1.0, ";", 2.0, ";", 3.0},
       longish_text + ";TRD;         1.0000;\n",
       "a station name that leaves room for only some fields"},
      {kLayouts[6],
       {"PT1     ", ";UTM;", 1.0},
       "PT1     ;UTM;         1.0000\n",
       "a record cut short"},
  };
  FieldMemo memo;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(built_line(c.p.layout, c.p.fixed, c.items, memo), c.line);
    EXPECT_EQ(built_line(c.p.layout, nullptr, c.items, memo), c.line);
  }
}

TEST(LineReference, FastIntegerFieldAgainstTheReference) {
  std::mt19937_64 rng(435432);
  std::vector<std::int32_t> values = {
      0, 1, -1, 9, 10, -9, -10, 99, -99, 999, -999, INT32_MAX, INT32_MIN};
  for (int i = 0; i < 3000; ++i) {
    const auto n = static_cast<std::int32_t>(rng());
    values.push_back(n);
    values.push_back(n / static_cast<std::int32_t>(1 + rng() % 100000));
  }
  int mismatches = 0;
  for (const std::int32_t n : values) {
    for (int w = 1; w <= 20; ++w) {
      for (const bool minus : {false, true}) {
        char out[64];
        const std::size_t size = format_i_fast(n, minus, w, out);
        const std::string got(out, size);
        const std::string expected = reference_integer(n, minus, w);
        if (got == expected) continue;
        if (++mismatches > 10) continue;
        ADD_FAILURE() << n << (minus ? " minus" : "") << " I" << w
                      << ": reference [" << expected << "] fast [" << got
                      << "]";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace textio
