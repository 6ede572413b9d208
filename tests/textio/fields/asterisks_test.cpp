#include "textio/fields/asterisks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>

#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"

namespace textio {
namespace {

// A result record's fields: a name, a height in F9.4, degrees in I2.
constexpr Layout kRecord{"(a,F9.4,I2)"};

// The three builders of a line, each asked whether it counted a field of
// asterisks: a writer tells from the count alone whether its line lost a
// value, so the count must move exactly when the line shows one.
TEST(AsteriskFields, CountedByEveryLineBuilderExactlyWhenTheyShow) {
  struct Case {
    double height;
    std::int32_t degrees;
    const char* what;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // clang-format off
  const Case cases[] = {
    {100.0,         45,  "every value fits"},
    {9999.99994,    -9,  "the widest values that fit"},
    {9999.99996,    45,  "a height that rounds up past the field"},
    {-1000.0,       45,  "a negative height one digit too wide"},
    {1e300,         45,  "a height far too wide"},
    {inf,           45,  "infinity, written in words"},
    {100.0,         100, "degrees too wide"},
    {100.0,         -10, "negative degrees too wide"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::initializer_list<OutItem> items = {"PT1", c.height, c.degrees};
    const std::span<const OutItem> list(items.begin(), items.size());
    char line[kLineRoom];
    FieldMemo memo;
    const auto built = [&](std::size_t size) {
      return std::string(line, size);
    };
    std::uint64_t before = asterisk_fields();
    const std::string fast = built(format_line(kRecord, list, line));
    const bool fast_counted = asterisk_fields() != before;
    before = asterisk_fields();
    const std::string careful = built(format_line_careful(kRecord, list, line));
    const bool careful_counted = asterisk_fields() != before;
    before = asterisk_fields();
    const std::string fixed = built(build_line<kRecord>(list, line, memo));
    const bool fixed_counted = asterisk_fields() != before;

    const bool shows = careful.find('*') != std::string::npos;
    EXPECT_EQ(fast, careful);
    EXPECT_EQ(fixed, careful);
    EXPECT_EQ(fast_counted, shows) << fast;
    EXPECT_EQ(careful_counted, shows) << careful;
    EXPECT_EQ(fixed_counted, shows) << fixed;
  }
}

}  // namespace
}  // namespace textio
