// The shape of what one run of `utmgeo3d convert` leaves: its exit status,
// its standard error (one "utmgeo3d: NAME:LINE: reason" per line that was
// not converted, with no control character and nothing but UTF-8 in it) and
// its output in the format asked for, every line a converted station, a
// comment passed on or the line of a line that was not converted. Written
// from the usage text, not from the filter's code, so that the two can
// disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convert_shape {

enum class Format { text, csv, records };

// What a value column holds.
enum class Kind {
  zone,  // 31n, 7s; 0n, 0s (UPS) with --exact
  real,  // [-]digits, and a point with exactly `decimals` digits after it
  dms,   // [-]D:MM:SS with `decimals` digits after the seconds' point
  mgrs,  // 32VKN9723000510, ZAH12, with `decimals` digits per axis
};

struct Column {
  Kind kind;
  int decimals;
  std::string_view header;  // its name in the CSV header
};

// How the input was read: text lines, CSV under a header row the target
// wrote (a name, the form's columns, a note), or CSV under a header of the
// input's own, whose columns are not known.
enum class Input { text, csv_known, csv_own };

// What the run was asked for.
struct Expect {
  Format format = Format::text;
  Input input = Input::text;
  bool names = false;
  // DMS without a sign and with its hemisphere's letter.
  bool dms_letters = false;
  bool strict = false;
  bool exact = false;
  // The value columns, in their order.
  std::vector<Column> columns;
  // Tags of records the input form never writes (";UTM;" for UTM input).
  std::vector<std::string_view> absent_tags;
  // How messages name the input.
  std::string shown;
};

// Why the run does not have the shape `expect` asks for, or "" when it has.
std::string flaw(const Expect& expect, int status, std::string_view out,
                 std::string_view err);

}  // namespace convert_shape
