// The command line of `utmgeo3d convert`: what to read, what to write, and
// how, with the usage that --help prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace convert {

// The coordinate forms of a station. `scale` and `convergence` are outputs
// only.
enum class Form : std::uint8_t {
  utm,
  grads,
  degrees,
  dms,
  xyz,
  scale,
  convergence,
  mgrs
};
inline constexpr std::size_t kFormCount = 8;

// A set of forms, one bit each.
class Forms {
 public:
  constexpr Forms() = default;
  constexpr bool has(Form f) const { return (bits_ >> bit(f)) & 1U; }
  constexpr void add(Form f) { bits_ |= 1U << bit(f); }
  constexpr bool empty() const { return bits_ == 0; }
  // Whether any form but xyz is in the set (the height goes with those).
  constexpr bool any_but_xyz() const {
    return (bits_ & ~(1U << bit(Form::xyz))) != 0;
  }

 private:
  static constexpr unsigned bit(Form f) { return static_cast<unsigned>(f); }
  unsigned bits_ = 0;
};

enum class Format : std::uint8_t { text, csv, records };

// How input lines are written: fields parted by blanks or a comma, or the
// rows of a CSV file with a header.
enum class Syntax : std::uint8_t { text, csv };

// Which angle comes first on a geographic line without hemisphere letters.
enum class Order : std::uint8_t { lonlat, latlon };

struct CsvLayout;  // csv_columns.h: the columns of one CSV input

// The zone of the output, or of UTM input: one zone and hemisphere for
// every station (0 is UPS, with --exact), or each station's own: the
// standard zone (Norway and Svalbard included, UPS beyond 84 north and 80
// south), or with `nearest` the six-degree band of its longitude alone.
struct Zone {
  bool automatic = true;
  std::int32_t number = 0;  // 0..60 when not automatic
  bool south = false;
  // The band letter it was given with (31T, 0Z), upper case; 0 for n or s.
  char band = 0;
  bool nearest = false;  // when automatic
};

struct Options {
  Form from = Form::utm;
  Forms to;
  Zone zone;
  bool names = false;
  Format format = Format::text;
  // Decimals of metres; angles get 5 more, seconds 1 more.
  int precision = 4;
  bool strict = false;
  // The exact method (GeographicLib) instead of the dialog's formulas.
  bool exact = false;
  // Digits per axis of an MGRS reference, 0..11; -1: metres' precision + 5.
  std::int32_t mgrs_digits = -1;
  // Threads for a long regular input file; 0: the run's default.
  unsigned jobs = 0;
  std::string output;              // empty: standard output
  std::vector<std::string> files;  // empty: standard input
  // How the lines are read.
  Syntax input = Syntax::text;
  Order order = Order::lonlat;
  char delimiter = ',';
  bool decimal_comma = false;
  std::string columns;  // --columns as given; empty: the usual header names
  // The columns of the CSV input being read, set while it is converted.
  const CsvLayout* csv = nullptr;
  // DMS written 45:30:10.00000N rather than with a sign.
  bool dms_letters = false;
  // Each output line written as soon as its input line is read.
  bool line_buffered = false;
};

// What the command line asks for: a run with these options, or an exit
// with this status once --help or an error has been written.
using Parsed = std::variant<Options, int>;

// Reads the arguments that follow "convert". Writes the usage for --help
// and the version for --version on standard output, and a complaint with a hint
// for anything wrong on standard error (status 2).
Parsed parse_options(const std::vector<std::string_view>& args);

// The usage text of --help.
std::string_view usage();

// What --version writes.
std::string_view version();

// The digits per axis of the MGRS references the options ask for.
std::int32_t mgrs_digits(const Options& o);

// "auto", "nearest", or a zone such as 31n, 31s or 31T with a zone of
// 1..60, or 0n, 0s, 0A, 0B, 0Y, 0Z (UPS), in any case; UPS is checked
// against --exact once every option is read.
std::optional<Zone> parse_zone_option(std::string_view text);

}  // namespace convert
