/*
 * Turns the values of the input-reading options into fields of Options, one function per option,
 * then judges them together. Each function returns nothing on success or the text of a complaint,
 * and sets its field only once the value is accepted. The CSV-only options also leave their name
 * in Given. reading_clash holds that name against the final --input, so it must run after every
 * option has been applied.
 */
#include <array>
#include <optional>
#include <string>

#include "convert/choice.h"
#include "convert/csv_columns.h"
#include "convert/option_rows.h"

namespace convert {
namespace {

constexpr std::array<Choice<Syntax>, 2> kSyntaxes{{
    {"text", Syntax::text},
    {"csv", Syntax::csv},
}};
constexpr std::array<Choice<Order>, 2> kOrders{{
    {"lonlat", Order::lonlat},
    {"latlon", Order::latlon},
}};
// The delimiters that have a name, for a shell or a list in which the
// character itself would need quoting.
constexpr std::array<Choice<char>, 4> kDelimiters{{
    {"comma", ','},
    {"semicolon", ';'},
    {"tab", '\t'},
    {"\\t", '\t'},
}};

}  // namespace

std::optional<std::string> apply_input(std::string_view value, Options& o,
                                       Given& /*given*/) {
  const std::optional<Syntax> s = choose(kSyntaxes, value);
  if (!s) return not_one_of("input", value, kSyntaxes);
  o.input = *s;
  return std::nullopt;
}

std::optional<std::string> apply_order(std::string_view value, Options& o,
                                       Given& /*given*/) {
  const std::optional<Order> order = choose(kOrders, value);
  if (!order) return not_one_of("order", value, kOrders);
  o.order = *order;
  return std::nullopt;
}

// One character parts the cells, or one of the names above. A quote or a
// line end cannot.
std::optional<std::string> apply_delimiter(std::string_view value, Options& o,
                                           Given& given) {
  // One field holds the name, so the last CSV-only option applied is the one a clash names.
  given.csv_only = "--delimiter";
  if (const std::optional<char> named = choose(kDelimiters, value)) {
    o.delimiter = *named;
    return std::nullopt;
  }
  // The size counts bytes, so an empty value is refused, and so is a character of several UTF-8
  // bytes.
  if (value.size() != 1 || value[0] == '"' || value[0] == '\r' ||
      value[0] == '\n') {
    return "delimiter must be one character other than a quote, or comma, "
           "semicolon or tab: '" +
           std::string(value) + "'";
  }
  o.delimiter = value[0];
  return std::nullopt;
}

std::optional<std::string> apply_decimal_comma(std::string_view /*value*/,
                                               Options& o, Given& given) {
  given.csv_only = "--decimal-comma";
  o.decimal_comma = true;
  return std::nullopt;
}

std::optional<std::string> apply_columns(std::string_view value, Options& o,
                                         Given& given) {
  given.csv_only = "--columns";
  ColumnChoices choices;
  // The parsed choices serve only as a check here. The text itself is kept, since header names can
  // be matched only once an input's header row is read.
  if (std::optional<std::string> complaint = parse_columns(value, choices)) {
    return complaint;
  }
  o.columns = std::string(value);
  return std::nullopt;
}

std::optional<std::string> apply_dms_letters(std::string_view /*value*/,
                                             Options& o, Given& /*given*/) {
  o.dms_letters = true;
  return std::nullopt;
}

std::optional<std::string> apply_line_buffered(std::string_view /*value*/,
                                               Options& o, Given& /*given*/) {
  // convert_input in run.cpp then stays on one thread, whatever -j says.
  o.line_buffered = true;
  return std::nullopt;
}

std::optional<std::string> reading_clash(const Options& o, const Given& given) {
  if (!given.csv_only.empty() && o.input != Syntax::csv) {
    return std::string(given.csv_only) + " reads CSV: it needs --input csv";
  }
  // A cell such as 2,5 would be cut in two at a comma. The comma is the default delimiter, so
  // --decimal-comma alone is refused.
  if (o.decimal_comma && o.delimiter == ',') {
    return std::string(
        "--decimal-comma needs another --delimiter (';' or \\t)");
  }
  return std::nullopt;
}

}  // namespace convert
