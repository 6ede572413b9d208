// The same bytes read three ways: from a source that hands over the whole
// input at once (the readers in place take what they can), from one that
// hands over one byte per read (every reader in place declines), and from
// the whole input again with every fast path off. Each read must end alike
// in all three: outcome, message, failure line, items done, whether a value
// had begun, every variable bitwise, the end mark and where the next read
// starts. The first difference stops the target with what differs.
//
// Input: byte 0 chooses keyboard answers (bit 0 clear) or data-file records
// (bit 0 set, bits 1 and 2 the record). Keyboard answers follow the
// dialog's read statements, one per read, three bits each from bytes 1 and
// 2, five in turn. The bytes after the first three are the input. The
// variables keep their values from read to read, as the dialog's do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "textio/fast_paths.h"
#include "textio/read/free_form.h"
#include "textio/read/line_input.h"

namespace {

constexpr std::size_t kHeader = 3;

// What one read statement reads: a line of `width` characters, or a list of
// free-form items.
enum class Slot { integer, minus_integer, real, name8 };

struct Statement {
  const char* what;
  std::size_t line_width;  // line input when not 0
  std::vector<Slot> items;
};

// clang-format off
const Statement kKeyboard[8] = {
    {"integer answer",            0, {Slot::integer}},
    {"real answer",               0, {Slot::real}},
    {"three reals",               0, {Slot::real, Slot::real, Slot::real}},
    {"degrees, minutes, seconds", 0, {Slot::minus_integer, Slot::integer,
                                      Slot::real}},
    {"type (a3)",                 3, {}},
    {"station (a8)",              8, {}},
    {"file name (a)",            20, {}},
    {"three reals",               0, {Slot::real, Slot::real, Slot::real}},
};
const Statement kRecords[4] = {
    {"station and three reals",   0, {Slot::name8, Slot::real, Slot::real,
                                      Slot::real}},
    {"three reals",               0, {Slot::real, Slot::real, Slot::real}},
    {"station and two angles in degrees, minutes, seconds, and a real", 0,
     {Slot::name8, Slot::minus_integer, Slot::integer, Slot::real,
      Slot::minus_integer, Slot::integer, Slot::real, Slot::real}},
    {"station and three reals",   0, {Slot::name8, Slot::real, Slot::real,
                                      Slot::real}},
};
// clang-format on

// The statements of each read in turn.
struct Plan {
  const Statement* turns[5];
  std::size_t count;
};

Plan plan_from(const std::uint8_t* header) {
  Plan plan{};
  if ((header[0] & 1u) != 0) {
    plan.turns[0] = &kRecords[(header[0] >> 1) & 3u];
    plan.count = 1;
    return plan;
  }
  const unsigned bits = header[1] | (static_cast<unsigned>(header[2]) << 8);
  for (std::size_t i = 0; i < 5; ++i) {
    plan.turns[i] = &kKeyboard[(bits >> (3 * i)) & 7u];
  }
  plan.count = 5;
  return plan;
}

// ---- one reading of the input: every read as it ended

struct ReadEnd {
  textio::Outcome outcome;
  std::string message;
  std::uint64_t line;
  std::size_t items_done;
  bool value_begun;
  std::string variables;  // every variable's bytes
  std::uint64_t position;
  bool end_mark;
};

// The dialog's variables, with values no read gives at first, so that an
// item left unchanged shows.
struct Variables {
  std::int32_t integers[8];
  bool minus[8];
  double reals[8];
  char texts[8][20];
  char line[20];

  Variables() {
    std::memset(this, 0x5a, sizeof *this);
    for (bool& m : minus) m = true;
  }
  std::string bytes() const {
    return std::string(reinterpret_cast<const char*>(this), sizeof *this);
  }
};

std::vector<textio::Item> items_of(const Statement& s, Variables& v) {
  std::vector<textio::Item> items;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    switch (s.items[i]) {
      case Slot::integer:
        items.push_back(textio::Item::integer(v.integers[i]));
        break;
      case Slot::minus_integer:
        items.push_back(textio::Item::integer(v.integers[i], &v.minus[i]));
        break;
      case Slot::real:
        items.push_back(textio::Item::real(v.reals[i]));
        break;
      case Slot::name8:
        items.push_back(textio::Item::text({v.texts[i], 8}));
        break;
    }
  }
  return items;
}

// Reads `input` with the plan's statements in turn until it is used up and
// a read has ended with `end` there, and once more after that.
std::vector<ReadEnd> read_all(const Plan& plan, std::string_view input,
                              std::size_t per_read, bool fast) {
  textio::testing::set_fast_paths(fast);
  textio::InputBuffer in;
  in.attach_text(input, per_read);
  Variables vars;
  textio::ReadFailure failure;
  std::vector<ReadEnd> ends;
  bool over = false;
  // Every read takes a byte, or ends with `end` at the end of the input.
  for (std::size_t turn = 0; turn < input.size() + 4; ++turn) {
    const Statement& s = *plan.turns[turn % plan.count];
    textio::Outcome outcome = textio::Outcome::ok;
    if (s.line_width != 0) {
      outcome = textio::read_line(in, s.line_width, {vars.line, s.line_width},
                                  failure);
    } else {
      const std::vector<textio::Item> items = items_of(s, vars);
      outcome = textio::read_free_form(in, items, failure);
    }
    ends.push_back({outcome, failure.message, failure.line, failure.items_done,
                    failure.value_begun, vars.bytes(), in.position(),
                    in.end_mark()});
    if (over) break;
    over = outcome == textio::Outcome::end && in.position() == input.size();
  }
  textio::testing::set_fast_paths(true);
  return ends;
}

// ---- the comparison

const char* outcome_name(textio::Outcome outcome) {
  switch (outcome) {
    case textio::Outcome::ok:
      return "ok";
    case textio::Outcome::error:
      return "error";
    case textio::Outcome::end:
      return "end";
    case textio::Outcome::stopped:
      return "stopped";
  }
  return "?";
}

std::string describe(const ReadEnd& e) {
  std::string text = std::string(outcome_name(e.outcome)) + " \"" + e.message +
                     "\" line " + std::to_string(e.line) + ", items done " +
                     std::to_string(e.items_done) +
                     (e.value_begun ? ", value begun" : "") +
                     ", next read at " + std::to_string(e.position) +
                     (e.end_mark ? ", end mark set" : "") + ", variables";
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < e.variables.size(); ++i) {
    if (i % 16 == 0) text += ' ';
    const auto byte = static_cast<unsigned char>(e.variables[i]);
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

bool same(const ReadEnd& a, const ReadEnd& b) {
  return a.outcome == b.outcome && a.message == b.message && a.line == b.line &&
         a.items_done == b.items_done && a.value_begun == b.value_begun &&
         a.variables == b.variables && a.position == b.position &&
         a.end_mark == b.end_mark;
}

void require_same(const Plan& plan, const std::vector<ReadEnd>& whole,
                  const std::vector<ReadEnd>& other, const char* other_name) {
  const std::size_t n = std::min(whole.size(), other.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (same(whole[i], other[i])) continue;
    std::fprintf(stderr,
                 "reader_diff: read %zu (%s) differs between the whole input "
                 "and %s\n  whole: %s\n  other: %s\n",
                 i + 1, plan.turns[i % plan.count]->what, other_name,
                 describe(whole[i]).c_str(), describe(other[i]).c_str());
    std::abort();
  }
  if (whole.size() != other.size()) {
    std::fprintf(stderr,
                 "reader_diff: %zu reads from the whole input, %zu from %s\n",
                 whole.size(), other.size(), other_name);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < kHeader) return 0;
  const Plan plan = plan_from(data);
  const std::string_view input(reinterpret_cast<const char*>(data + kHeader),
                               size - kHeader);
  const std::vector<ReadEnd> whole = read_all(plan, input, input.size(), true);
  require_same(plan, whole, read_all(plan, input, 1, true),
               "one byte per read");
  require_same(plan, whole, read_all(plan, input, input.size(), false),
               "the whole input with every fast path off");
  return 0;
}
