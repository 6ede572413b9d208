// The items of a read: the kind of each value and the variable that
// receives it. Shared by the free-form reader and its character level.
#pragma once

#include <cstdint>

#include "textio/read/fixed_text.h"

namespace textio {

enum class Kind { integer, real, text };

// One item of a read: its kind and the variable that receives its value.
// A variable is assigned as soon as its item has been read; a null value
// leaves it unchanged.
class Item {
 public:
  // `minus`, when given, is set together with the value: true when the value
  // was written with a minus sign, so that a caller can tell -0 from 0.
  static Item integer(std::int32_t& value, bool* minus = nullptr) {
    Item item(Kind::integer);
    item.integer_ = &value;
    item.minus_ = minus;
    return item;
  }
  static Item real(double& value) {
    Item item(Kind::real);
    item.real_ = &value;
    return item;
  }
  static Item text(TextRef value) {
    Item item(Kind::text);
    item.text_ = value;
    return item;
  }

  Kind kind() const { return kind_; }
  std::int32_t* integer_dest() const { return integer_; }
  bool* minus_dest() const { return minus_; }
  double* real_dest() const { return real_; }
  TextRef text_dest() const { return text_; }

 private:
  explicit Item(Kind kind) : kind_(kind) {}
  Kind kind_;
  std::int32_t* integer_ = nullptr;
  bool* minus_ = nullptr;
  double* real_ = nullptr;
  TextRef text_{nullptr, 0};
};

}  // namespace textio
