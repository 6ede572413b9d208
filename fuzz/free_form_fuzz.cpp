// Arbitrary bytes through successive free-form reads. Whatever the input:
// every read ends in ok, error or end with a message of its own; the reads
// come to an end (once the input is exhausted and the end mark set, a read
// ends at once); no text variable is written past its length; and a lone
// decimal number reads as the C library converts it.
//
// The first three bytes choose the items: byte 0 the number of items (low
// three bits, plus one) and the text length (high five bits), bytes 1 and 2
// a kind per item, two bits each. Each later read turns the list by one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "textio/read/free_form.h"

namespace {

constexpr std::size_t kMaxItems = 8;
constexpr std::size_t kMaxLength = 31;
constexpr std::size_t kGuard = 16;
constexpr char kGuardByte = '\x5a';
constexpr std::size_t kHeader = 3;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "free-form invariant broken: %s\n", what);
  std::abort();
}

struct Plan {
  std::size_t count = 1;
  std::size_t length = 0;
  textio::Kind kinds[kMaxItems] = {};
};

Plan plan_from(const std::uint8_t* header) {
  static constexpr textio::Kind kKinds[4] = {
      textio::Kind::integer, textio::Kind::real, textio::Kind::text,
      textio::Kind::real};
  Plan plan;
  plan.count = (header[0] & 7u) + 1;
  plan.length = header[0] >> 3;
  const unsigned bits = header[1] | (static_cast<unsigned>(header[2]) << 8);
  for (std::size_t i = 0; i < kMaxItems; ++i) {
    plan.kinds[i] = kKinds[(bits >> (2 * i)) & 3u];
  }
  return plan;
}

// The variables of one read; each text has guard bytes after its length.
struct Variables {
  std::int32_t integers[kMaxItems] = {};
  bool minus[kMaxItems] = {};
  double reals[kMaxItems] = {};
  char texts[kMaxItems][kMaxLength + kGuard] = {};

  Variables() { std::memset(texts, kGuardByte, sizeof texts); }

  bool guards_intact(std::size_t length) const {
    for (const auto& text : texts) {
      for (std::size_t i = length; i < sizeof text; ++i) {
        if (text[i] != kGuardByte) return false;
      }
    }
    return true;
  }
};

void make_items(const Plan& plan, std::size_t turn, Variables& vars,
                std::vector<textio::Item>& items) {
  for (std::size_t i = 0; i < plan.count; ++i) {
    switch (plan.kinds[(i + turn) % plan.count]) {
      case textio::Kind::integer:
        items.push_back(
            textio::Item::integer(vars.integers[i], &vars.minus[i]));
        break;
      case textio::Kind::real:
        items.push_back(textio::Item::real(vars.reals[i]));
        break;
      case textio::Kind::text:
        items.push_back(textio::Item::text({vars.texts[i], plan.length}));
        break;
    }
  }
}

bool known_message(const std::string& message) {
  static constexpr std::string_view kStarts[] = {
      "Bad integer for item ",
      "Integer overflow while reading item ",
      "Bad real number in item ",
      "Invalid string input in item ",
      "Zero repeat count in item ",
      "Repeat count overflow in item ",
      "Read type "};
  for (const std::string_view start : kStarts) {
    if (message.compare(0, start.size(), start) == 0) return true;
  }
  return false;
}

void check_reads(const Plan& plan, std::string_view input) {
  const std::size_t lines =
      static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  textio::InputBuffer in;
  in.attach_text(input);
  Variables vars;
  // Every read takes at least one byte, or the one line end that the
  // exhausted input first reads as.
  const std::size_t max_reads = input.size() + 2;
  for (std::size_t turn = 0;; ++turn) {
    require(turn < max_reads, "the reads do not come to an end");
    std::vector<textio::Item> items;
    make_items(plan, turn, vars, items);
    textio::ReadFailure failure;
    const textio::Outcome outcome = textio::read_free_form(in, items, failure);
    require(vars.guards_intact(plan.length), "a text written past its end");
    switch (outcome) {
      case textio::Outcome::ok:
        break;
      case textio::Outcome::error:
        require(known_message(failure.message), "an unknown error message");
        require(failure.line >= 1 && failure.line <= lines + 1,
                "an error on a line that is not there");
        break;
      case textio::Outcome::end:
        require(failure.message == "End of file", "end without End of file");
        require(in.end_mark(), "end without the end mark");
        require(
            textio::read_free_form(in, items, failure) == textio::Outcome::end,
            "a read after the end did not end");
        return;
      case textio::Outcome::stopped:
        require(false, "a read returned stopped");
    }
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes digits from `token` at `i` into `out`; returns how many.
std::size_t copy_digits(std::string_view token, std::size_t& i,
                        std::string& out) {
  const std::size_t start = i;
  while (i < token.size() && is_digit(token[i])) out += token[i++];
  return i - start;
}

// A real in the plain forms with at least one mantissa digit, spelt again
// in `spelled` as strtod reads it (D exponents and sign-only exponents
// turned into E ones).
bool plain_real(std::string_view token, std::string& spelled) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    spelled += token[i++];
  }
  std::size_t digits = copy_digits(token, i, spelled);
  if (i < token.size() && token[i] == '.') {
    spelled += token[i++];
    digits += copy_digits(token, i, spelled);
  }
  if (digits == 0) return false;
  if (i == token.size()) return true;
  const char c = token[i];
  if (c == 'e' || c == 'E' || c == 'd' || c == 'D') ++i;
  spelled += 'e';
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    spelled += token[i++];
  } else if (c == '+' || c == '-') {
    return false;
  }
  return copy_digits(token, i, spelled) > 0 && i == token.size();
}

// A lone number on the input converts as the C library converts it; a lone
// integer is its value, or too large.
void check_against_library(std::string_view input) {
  if (!input.empty() && input.back() == '\n') input.remove_suffix(1);
  std::string spelled;
  if (!plain_real(input, spelled)) return;
  textio::InputBuffer in;
  in.attach_text(input);
  double real = 0.0;
  textio::ReadFailure failure;
  const textio::Item real_item[] = {textio::Item::real(real)};
  require(textio::read_free_form(in, real_item, failure) == textio::Outcome::ok,
          "a plain real was not read");
  const double expected = std::strtod(spelled.c_str(), nullptr);
  require(std::memcmp(&real, &expected, sizeof real) == 0,
          "a real differs from strtod");

  const std::size_t sign = input[0] == '+' || input[0] == '-' ? 1 : 0;
  std::string_view digits = input.substr(sign);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return;
  }
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  const bool fits =
      digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
  in.attach_text(input);
  std::int32_t integer = 0;
  bool minus = false;
  const textio::Item integer_item[] = {textio::Item::integer(integer, &minus)};
  const textio::Outcome outcome =
      textio::read_free_form(in, integer_item, failure);
  if (!fits) {
    require(outcome == textio::Outcome::error, "an integer did not overflow");
    return;
  }
  require(outcome == textio::Outcome::ok, "a plain integer was not read");
  const long long value =
      std::strtoll(std::string(digits).c_str(), nullptr, 10);
  require(integer == (input[0] == '-' ? -value : value), "an integer differs");
  require(minus == (input[0] == '-'), "the minus flag differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < kHeader) return 0;
  const Plan plan = plan_from(data);
  const std::string_view input(reinterpret_cast<const char*>(data + kHeader),
                               size - kHeader);
  check_reads(plan, input);
  check_against_library(input);
  return 0;
}
