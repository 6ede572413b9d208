// The fields of one input line, taken one after another by the readers of
// a station's forms.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/line_fields.h"
#include "convert/numbers.h"
#include "convert/station.h"
#include "convert/zone_text.h"

namespace convert {

// The fields of one line, taken one after another.
class Cursor {
 public:
  Cursor(const LineFields& fields, std::size_t first)
      : fields_(fields), next_(first) {}

  // The next field, which the station needs: `what` when there is none.
  LineError need(std::string_view& field, Reason what) {
    if (next_ >= fields_.count()) return {what, {}};
    field = fields_[next_++];
    return {};
  }
  LineError real(double& value, Reason what) {
    std::string_view field;
    if (LineError e = need(field, what)) return e;
    if (Reason r = read_real(field, value)) return {r, field};
    return {};
  }
  // One past the run of fields, from the next one on, that look like
  // numbers: the station's values and any too many, up to the rest.
  std::size_t numbers_end() const { return fields_.numeric_end(next_); }
  // An optional value: taken when the next field looks like a number, or
  // whatever it holds when it is a cell of its own column.
  LineError optional_real(double& value) {
    if (next_ >= fields_.count() ||
        (!fields_.numeric(next_) && !fields_.cells())) {
      return {};
    }
    const std::string_view field = fields_[next_++];
    if (Reason r = read_real(field, value)) return {r, field};
    return {};
  }
  // The rest fields: they begin with a field that is not a number, so that
  // a number too many is told from a note.
  LineError rest(std::string_view& rest) {
    rest = fields_.from(next_);
    if (fields_.numeric(next_)) {
      // Past the fields cut, the first of the rest is the one too many.
      const std::string_view extra =
          next_ < fields_.count() ? fields_[next_]
                                  : rest.substr(0, rest.find_first_of(" \t,"));
      return {"too many values", extra};
    }
    return {};
  }
  bool next_is_zone() const {
    // No zone field is longer than three bytes: an easting is told from
    // one by its size alone.
    ZoneText z;
    return next_ < fields_.count() && fields_[next_].size() <= 3 &&
           read_zone_text(fields_[next_], z) == nullptr;
  }
  bool next_has_colon() const {
    return next_ < fields_.count() &&
           fields_[next_].find(':') != std::string_view::npos;
  }
  // Whether the next field is a bare number: digits, a sign, a point.
  bool next_is_plain() const {
    return next_ < fields_.count() && !fields_[next_].empty() &&
           fields_[next_].find_first_not_of("+-.0123456789") ==
               std::string_view::npos;
  }
  // The number of the field that holds `part`, a view into one of them;
  // past the last when none does. The fields of a CSV row lie in several
  // buffers, so their order is told by this, never by their addresses.
  std::size_t field_holding(std::string_view part) const {
    const auto count = fields_.count();
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view f = fields_[i];
      if (part.data() >= f.data() &&
          part.data() + part.size() <= f.data() + f.size()) {
        return i;
      }
    }
    return count;
  }
  // Goes on from where `other`, a copy of this one, has got to.
  void resume(const Cursor& other) { next_ = other.next_; }

 private:
  const LineFields& fields_;
  std::size_t next_;
};

}  // namespace convert
