#include "convert/line_fields.h"

namespace convert {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_end(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool LineFields::cut(std::string_view line) {
  line_ = line;
  cells_ = false;
  count_ = 0;
  more_ = false;
  commas_ = 0;
  tail_ = {};
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && is_blank(*p)) ++p;
  if (p != end && *p == ',') return false;
  while (p != end) {
    const char* const start = p;
    while (p != end && !is_blank(*p) && *p != ',') ++p;
    if (count_ == kMost) {
      more_ = true;
      tail_ = trim_end({start, static_cast<std::size_t>(end - start)});
      return true;
    }
    fields_[count_++] = {start, static_cast<std::size_t>(p - start)};
    // The separator: blanks, at most one comma, blanks.
    while (p != end && is_blank(*p)) ++p;
    if (p != end && *p == ',') {
      commas_ |= 1U << count_;
      ++p;
      while (p != end && is_blank(*p)) ++p;
      if (p == end || *p == ',') return false;
    }
  }
  return true;
}

void LineFields::assign(const std::string_view* fields, std::size_t count) {
  line_ = {};
  cells_ = true;
  count_ = count;
  more_ = false;
  commas_ = 0;
  tail_ = {};
  for (std::size_t i = 0; i < count; ++i) fields_[i] = fields[i];
}

std::string_view LineFields::from(std::size_t i) const {
  if (cells_) return {};
  if (i < count_) {
    const std::size_t start =
        static_cast<std::size_t>(fields_[i].data() - line_.data());
    return trim_end(line_.substr(start));
  }
  if (i == count_ && more_) return tail_;
  return {};
}

bool is_comment(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  return i == line.size() || line[i] == '#';
}

}  // namespace convert
