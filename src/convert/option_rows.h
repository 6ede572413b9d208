// The rows of the option table beyond options.cpp: what the command line
// has said so far, and the options of how lines are read and angles
// written (options_reading.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/options.h"

namespace convert {

// What the command line has said so far, beyond the options themselves:
// which were given, for the checks of options that do nothing together.
struct Given {
  bool from = false;
  bool precision = false;
  std::optional<Forms> to;
  // An option of CSV input, for the complaint when the input is text.
  std::string_view csv_only;
};

using Apply = std::optional<std::string> (*)(std::string_view value, Options& o,
                                             Given& given);

std::optional<std::string> apply_input(std::string_view value, Options& o,
                                       Given& given);
std::optional<std::string> apply_order(std::string_view value, Options& o,
                                       Given& given);
std::optional<std::string> apply_delimiter(std::string_view value, Options& o,
                                           Given& given);
std::optional<std::string> apply_decimal_comma(std::string_view value,
                                               Options& o, Given& given);
std::optional<std::string> apply_columns(std::string_view value, Options& o,
                                         Given& given);
std::optional<std::string> apply_dms_letters(std::string_view value, Options& o,
                                             Given& given);
std::optional<std::string> apply_line_buffered(std::string_view value,
                                               Options& o, Given& given);

// The reading options that do nothing together, or without CSV input.
std::optional<std::string> reading_clash(const Options& o, const Given& given);

}  // namespace convert
