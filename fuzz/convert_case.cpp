#include "convert_case.h"

#include <algorithm>

namespace convert_case {
namespace {

using convert_shape::Column;
using convert_shape::Format;
using convert_shape::Kind;

// Lengths of the run of one byte: around the longest line (65536), the
// read block (4 x 65537) and ten times the longest line.
constexpr std::size_t kStretch[16] = {
    0,     0,     0,      0,      1,      255,    60000,  65535,
    65536, 65537, 100000, 131073, 262143, 262148, 300000, 655360};
constexpr std::size_t kRepeats[8] = {1, 1, 1, 1, 2, 3, 5, 9};
// No input grows past this, which a pipe of 1 MiB holds whole.
constexpr std::size_t kMostBytes = 700000;
// Nor past this many line ends: on the threads each line may be a batch of
// its own, and a few hundred already cross every edge the batches have.
constexpr std::size_t kMostLines = 512;

// The forms by their bit in byte 1; the first six by their number in
// byte 0 too.
constexpr std::string_view kForms[8] = {
    "utm", "grads", "degrees", "dms", "xyz", "mgrs", "scale", "convergence"};
constexpr unsigned kXyz = 4;
constexpr unsigned kMgrs = 5;
constexpr std::string_view kFormats[3] = {"text", "csv", "records"};
constexpr unsigned kDms = 3;
// How the cells of CSV input are parted, by bits 0-1 of byte 8 (0: text
// input), as a character and by name.
constexpr std::string_view kDelimiters[4] = {"", ",", ";", "\t"};
constexpr std::string_view kDelimiterNames[4] = {"", "comma", "semicolon",
                                                 "tab"};
// The usual columns of each input form, as a header row names them.
constexpr std::string_view kCsvColumns[6] = {
    "easting,northing,h", "lon,lat,h", "longitude,latitude,height",
    "lon,lat,alt",        "x,y,z",     "mgrs,h"};
// Latitude bands of each hemisphere, and those of UPS.
constexpr std::string_view kBands[2] = {"NPQRSTUVWX", "CDEFGHJKLM"};
constexpr std::string_view kPolarBands[2] = {"YZ", "AB"};
// MGRS digits per axis when --mgrs-digits is not given: 5 more than -p.
constexpr int kMostMgrsDigits = 11;

// How the options are spelled.
struct Spelling {
  bool joined;
  bool short_names;
  bool capitals;
};

void add_option(Case& c, const Spelling& s, std::string_view name,
                char short_name, std::string_view value) {
  const std::string option = s.short_names && short_name != 0
                                 ? std::string{'-', short_name}
                                 : "--" + std::string(name);
  std::string word(value);
  if (s.capitals) {
    for (char& ch : word) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  if (s.joined) {
    c.args.push_back(option + (option.size() == 2 ? "" : "=") + word);
  } else {
    c.args.push_back(option);
    c.args.push_back(word);
  }
}

// The value columns of the forms in `to`, in the order of the text output,
// with their decimals at precision `p`.
std::vector<Column> columns_of(unsigned to, int p, int mgrs_digits) {
  struct FormColumns {
    unsigned bit;
    std::vector<Column> columns;
  };
  const FormColumns table[] = {
      {0,
       {{Kind::zone, 0, "zone"},
        {Kind::real, p, "easting"},
        {Kind::real, p, "northing"}}},
      {kMgrs, {{Kind::mgrs, mgrs_digits, "mgrs"}}},
      {1, {{Kind::real, p + 5, "lon_gr"}, {Kind::real, p + 5, "lat_gr"}}},
      {2, {{Kind::real, p + 5, "lon_deg"}, {Kind::real, p + 5, "lat_deg"}}},
      {3, {{Kind::dms, p + 1, "lon_dms"}, {Kind::dms, p + 1, "lat_dms"}}},
      {kXyz,
       {{Kind::real, p, "x"}, {Kind::real, p, "y"}, {Kind::real, p, "z"}}},
  };
  std::vector<Column> columns;
  for (const FormColumns& f : table) {
    if ((to >> f.bit & 1U) != 0) {
      columns.insert(columns.end(), f.columns.begin(), f.columns.end());
    }
  }
  // The height goes with every form but xyz; the scale factor and the
  // convergence when asked for.
  if ((to & ~(1U << kXyz)) != 0) columns.push_back({Kind::real, p, "h"});
  if ((to >> 6 & 1U) != 0) columns.push_back({Kind::real, 9, "k"});
  if ((to >> 7 & 1U) != 0) {
    columns.push_back({Kind::real, p + 5, "convergence"});
  }
  return columns;
}

// Tags of the records an input form never writes.
std::vector<std::string_view> absent_tags(unsigned from) {
  if (from == 0) return {";UTM;"};
  if (from == kXyz) return {";TRD;"};
  return {";DEC;", ";DMS;"};
}

// --to, -p and --mgrs-digits, and the value columns they give.
void add_columns(const std::uint8_t* h, unsigned from, const Spelling& s,
                 Case& c) {
  // utm, grads, degrees, dms and xyz but the input's when none is named.
  unsigned to = h[1];
  if (to != 0) {
    std::string list;
    for (unsigned i = 0; i < 8; ++i) {
      if ((to >> i & 1U) == 0) continue;
      if (!list.empty()) list += ',';
      list += kForms[i];
    }
    add_option(c, s, "to", 't', list);
  } else {
    to = 0x1fU & ~(1U << from);
  }
  int p = 4;
  if ((h[2] & 15U) <= 12) {
    p = h[2] & 15;
    add_option(c, s, "precision", 'p', std::to_string(p));
  }
  int digits = std::min(p + 5, kMostMgrsDigits);
  if ((h[6] >> 3 & 15U) <= 11) {
    digits = h[6] >> 3 & 15;
    add_option(c, s, "mgrs-digits", 0, std::to_string(digits));
  }
  c.expect.columns = columns_of(to, p, digits);
}

void add_zone(const std::uint8_t* h, const Spelling& s, Case& c) {
  // Records need a zone of their own.
  const bool records = c.expect.format == Format::records;
  if (h[3] == 1 && !records) {
    add_option(c, s, "zone", 'z', "auto");
  } else if (h[3] == 2 && !records) {
    add_option(c, s, "zone", 'z', "nearest");
  } else if (h[3] > 2 || records) {
    const unsigned south = h[3] & 1U;
    const unsigned number =
        c.expect.exact ? (h[3] >> 1U) % 61 : (h[3] >> 1U) % 60 + 1;
    const std::string_view bands =
        number == 0 ? kPolarBands[south] : kBands[south];
    const char hemisphere =
        (h[7] & 4U) != 0 ? bands[(h[7] >> 3U) % bands.size()] : "ns"[south];
    add_option(c, s, "zone", 'z', std::to_string(number) + hemisphere);
  }
}

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Where the text after the `count`-th line end begins, or its size.
std::size_t after_line_ends(std::string_view text, std::size_t count) {
  std::size_t lf = text.find('\n');
  std::size_t cr = text.find('\r');
  for (std::size_t seen = 0; lf != cr; ++seen) {
    const std::size_t at = std::min(lf, cr);
    if (seen + 1 == count) return at + 1;
    if (at == lf) {
      lf = text.find('\n', at + 1);
    } else {
      cr = text.find('\r', at + 1);
    }
  }
  return text.size();
}

// --input csv and what goes with it, --order and --dms-letters, as byte 8
// asks for them.
void add_reading(const std::uint8_t* h, unsigned from, const Spelling& s,
                 Case& c) {
  if (header_size(h) == kHeader) return;
  const std::uint8_t r = h[kHeader];
  const bool angles = from >= 1 && from <= kDms;
  const unsigned syntax = r & 3U;
  if (syntax != 0) {
    add_option(c, s, "input", 0, "csv");
    // A comma, the default, is named or left out; a tab goes as itself.
    if ((r & 0x40U) != 0) {
      add_option(c, s, "delimiter", 0, kDelimiterNames[syntax]);
    } else if (syntax != 1) {
      add_option(c, s, "delimiter", 0, kDelimiters[syntax]);
    }
    if ((r & 4U) != 0 && syntax != 1) c.args.emplace_back("--decimal-comma");
    c.expect.input = (r & 0x20U) != 0 ? convert_shape::Input::csv_known
                                      : convert_shape::Input::csv_own;
    if (c.expect.input == convert_shape::Input::csv_known) {
      // The zone is a column of its own only when no --zone forces one.
      const bool zone_column =
          from == 0 && h[3] <= 2 && c.expect.format != Format::records;
      std::string header = "name,";
      if (zone_column) header += "zone,";
      header += kCsvColumns[from];
      header += ",note";
      for (char& ch : header) {
        if (ch == ',') ch = kDelimiters[syntax][0];
      }
      c.csv_header = header + "\n";
    }
    c.expect.names = c.expect.input == convert_shape::Input::csv_known;
  }
  if ((r & 8U) != 0 && angles) add_option(c, s, "order", 0, "latlon");
  const bool dms_written =
      c.expect.format != Format::records &&
      (h[1] != 0 ? (h[1] >> kDms & 1U) != 0 : from != kDms);
  if ((r & 0x10U) != 0 && dms_written) {
    c.args.emplace_back("--dms-letters");
    c.expect.dms_letters = true;
  }
}

}  // namespace

std::size_t header_size(const std::uint8_t* h) {
  return (h[6] & 0x80U) != 0 ? kHeader + 1 : kHeader;
}

Case case_of(const std::uint8_t* h) {
  Case c;
  const Spelling s{(h[2] & 0x40U) != 0, (h[7] & 1U) != 0, (h[7] & 2U) != 0};
  c.joined = s.joined;
  const unsigned from = (h[0] & 7U) % 6;
  unsigned format = (h[0] >> 3 & 3U) % 3;
  if (format == 2 && from == kMgrs) format = 0;
  c.expect.format = static_cast<Format>(format);
  const bool records = c.expect.format == Format::records;
  add_option(c, s, "from", 'f', kForms[from]);
  add_option(c, s, "format", 0, kFormats[format]);
  c.expect.names = (h[0] & 0x20U) != 0;
  if (c.expect.names) c.args.emplace_back("--names");
  add_reading(h, from, s, c);
  c.expect.strict = (h[0] & 0x40U) != 0;
  if (c.expect.strict) c.args.emplace_back("--strict");
  c.expect.exact = (h[2] & 0x80U) != 0 && !records;
  if (c.expect.exact) c.args.emplace_back("--exact");
  if (!records) add_columns(h, from, s, c);
  c.expect.absent_tags = absent_tags(from);
  add_zone(h, s, c);
  c.source = (h[0] & 0x80U) != 0   ? Source::named_file
             : (h[2] & 0x20U) != 0 ? Source::pipe
                                   : Source::standard_input;
  c.expect.shown = c.source == Source::named_file ? "in" : "-";
  if (c.source == Source::named_file) {
    c.args.emplace_back("in");
  } else if ((h[2] & 0x10U) != 0) {
    c.args.emplace_back("-");
  }
  return c;
}

// Built in one buffer kept from input to input: a fresh one of up to
// 700 000 bytes would cost more than most runs.
std::string_view input_of(const Case& c, const std::uint8_t* h,
                          std::string_view body) {
  static std::string input;
  input = c.csv_header;
  const std::size_t run = kStretch[h[4] & 15U];
  const std::size_t at = run > 0 ? body.size() * (h[4] >> 4U) / 15 : 0;
  const auto byte = static_cast<char>(h[5]);
  const std::string_view before = body.substr(0, at);
  const std::string_view after = body.substr(at);
  const std::size_t repeats = kRepeats[h[6] & 7U];
  for (std::size_t i = 0; i < repeats && input.size() < kMostBytes; ++i) {
    input += before;
    input.append(run, is_line_end(byte) ? ' ' : byte);
    input += after;
  }
  input.resize(std::min(input.size(), kMostBytes));
  input.resize(after_line_ends(input, kMostLines));
  return input;
}

}  // namespace convert_case
