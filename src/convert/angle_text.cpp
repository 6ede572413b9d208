#include "convert/angle_text.h"

#include <array>
#include <cmath>

#include "forms/angles.h"
#include "geodesy/comob.h"

namespace convert {
namespace {

// Which part of the angle a mark ends.
enum class Part : std::uint8_t { degrees, minutes, seconds, none };

struct Mark {
  std::string_view spelling;
  Part part;
};
// Longest spellings first, so that '' is seconds before ' is minutes.
// Upper-case S is south, never seconds; a lone s after seconds' number is
// the seconds' letter (10s), before any hemisphere letter.
constexpr std::array<Mark, 15> kMarks{{
    {"\u00b0", Part::degrees},  // degree sign
    {"\u00ba", Part::degrees},  // ordinal sign, typed for it on many keyboards
    {"\u2032", Part::minutes},  // prime
    {"\u2019", Part::minutes},  // right single quote, as word processors set '
    {"\u2033", Part::seconds},  // double prime
    {"\u201d", Part::seconds},  // right double quote
    {"''", Part::seconds},
    {"'", Part::minutes},
    {"\"", Part::seconds},
    {"d", Part::degrees},
    {"D", Part::degrees},
    {"m", Part::minutes},
    {"M", Part::minutes},
    {"s", Part::seconds},
    {":", Part::none},  // the colon form: the next part follows
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

struct Hemisphere {
  char letter;
  Axis axis;
  bool negative;
};
constexpr std::array<Hemisphere, 8> kHemispheres{{
    {'N', Axis::latitude, false},
    {'n', Axis::latitude, false},
    {'S', Axis::latitude, true},
    {'s', Axis::latitude, true},
    {'E', Axis::longitude, false},
    {'e', Axis::longitude, false},
    {'W', Axis::longitude, true},
    {'w', Axis::longitude, true},
}};

const Hemisphere* hemisphere(char c) {
  for (const Hemisphere& h : kHemispheres) {
    if (h.letter == c) return &h;
  }
  return nullptr;
}

// The text being read, taken from the front.
class Scan {
 public:
  explicit Scan(std::string_view text) : text_(text) {}
  bool done() const { return text_.empty(); }
  char peek() const { return text_.front(); }
  void skip_blanks() {
    while (!text_.empty() && is_blank(text_.front())) text_.remove_prefix(1);
  }
  std::string_view number() {
    std::size_t n = 0;
    while (n < text_.size() && (is_digit(text_[n]) || text_[n] == '.')) ++n;
    const std::string_view taken = text_.substr(0, n);
    text_.remove_prefix(n);
    return taken;
  }
  const Mark* mark(Part expected) {
    for (const Mark& m : kMarks) {
      if (!text_.starts_with(m.spelling)) continue;
      // s is south unless seconds are what comes next.
      if (m.spelling == "s" && expected != Part::seconds) continue;
      text_.remove_prefix(m.spelling.size());
      return &m;
    }
    return nullptr;
  }
  void take(std::size_t n) { text_.remove_prefix(n); }

 private:
  std::string_view text_;
};

// The parts read: up to three numbers as typed.
struct Parts {
  std::array<std::string_view, 3> number{};
  std::size_t count = 0;
};

// Reads the numbers and their marks between the sign and the closing
// hemisphere letter.
Reason read_parts(Scan& scan, Parts& parts) {
  Part next = Part::degrees;
  while (!scan.done() && next != Part::none) {
    scan.skip_blanks();
    if (scan.done() || !(is_digit(scan.peek()) || scan.peek() == '.')) break;
    const std::string_view number = scan.number();
    scan.skip_blanks();
    const Mark* m = scan.done() ? nullptr : scan.mark(next);
    if (m != nullptr && m->part != Part::none && m->part != next) {
      if (m->part < next) return "parts of the angle out of order";
      // A mark further on: the parts between are zero, as in 45°10".
      return "a part of the angle is missing";
    }
    parts.number[parts.count++] = number;
    next = static_cast<Part>(static_cast<int>(next) + 1);
  }
  if (parts.count == 0) return "not an angle";
  return nullptr;
}

// Minutes or seconds: 0 to 60, 60 itself included, as everywhere else.
bool within_sixty(double value) { return value >= 0.0 && value <= 60.0; }

Reason join(const Parts& parts, bool negative, AngleText& angle) {
  if (parts.count == 1) {
    double value = 0.0;
    if (Reason r = read_real(parts.number[0], value)) return r;
    if (negative) value = -value;
    angle.degrees = value;
    angle.grads = forms::from_decimal_degrees(value);
    return nullptr;
  }
  std::int32_t degrees = 0;
  bool unused = false;
  if (read_whole(parts.number[0], degrees, unused) != nullptr) {
    return "degrees before minutes must be whole";
  }
  double minutes = 0.0;
  double seconds = 0.0;
  if (read_real(parts.number[1], minutes) != nullptr) return "not a number";
  if (parts.count == 3) {
    if (minutes != std::trunc(minutes)) {
      return "minutes before seconds must be whole";
    }
    if (Reason r = read_real(parts.number[2], seconds)) return r;
  }
  if (!within_sixty(minutes)) return "minutes outside 0-60";
  if (!within_sixty(seconds)) return "seconds outside 0-60";
  std::int32_t sign = 1;
  if (minutes == std::trunc(minutes)) {
    angle.grads = forms::dms_join(
        degrees, negative, static_cast<std::int32_t>(minutes), seconds, sign);
  } else {
    // Decimal minutes: the same steps with minutes that are not whole.
    sign = negative ? -1 : 1;
    const double q = minutes + seconds / 60;
    const double r = std::fabs(static_cast<double>(degrees)) + q / 60;
    angle.grads = (r / geodesy::kDegreesPerGrad) * sign;
  }
  angle.degrees = (std::fabs(static_cast<double>(degrees)) +
                   (minutes + seconds / 60) / 60) *
                  sign;
  return nullptr;
}

}  // namespace

Reason read_angle_text(std::string_view field, AngleText& angle) {
  Scan scan(field);
  scan.skip_blanks();
  const Hemisphere* before = scan.done() ? nullptr : hemisphere(scan.peek());
  if (before != nullptr) {
    scan.take(1);
    scan.skip_blanks();
  }
  bool sign_typed = false;
  bool negative = false;
  if (!scan.done() && (scan.peek() == '+' || scan.peek() == '-')) {
    sign_typed = true;
    negative = scan.peek() == '-';
    scan.take(1);
  }
  Parts parts;
  if (Reason r = read_parts(scan, parts)) return r;
  scan.skip_blanks();
  const Hemisphere* after = scan.done() ? nullptr : hemisphere(scan.peek());
  if (after != nullptr) {
    scan.take(1);
    scan.skip_blanks();
  }
  if (!scan.done()) return "not an angle";
  if (before != nullptr && after != nullptr) {
    return "two hemisphere letters";
  }
  const Hemisphere* letter = before != nullptr ? before : after;
  if (letter != nullptr) {
    if (sign_typed) return "a sign and a hemisphere letter";
    negative = letter->negative;
  }
  angle.axis = letter != nullptr ? letter->axis : Axis::any;
  return join(parts, negative, angle);
}

}  // namespace convert
