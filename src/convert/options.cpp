#include "convert/options.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "convert/messages.h"
#include "convert/numbers.h"

namespace convert {

namespace {

constexpr std::string_view kUsage =
    "Usage: utmgeo3d convert --from FORM [--to FORM,...] [--zone ZONE]\n"
    "                        [--exact] [--names] [--format text|csv|records]\n"
    "                        [-p N] [--mgrs-digits N] [--strict] [-j N]\n"
    "                        [-o FILE] [FILE...]\n"
    "\n"
    "Converts one station per line, read from the FILEs in turn or from\n"
    "standard input (none, or \"-\"), with the same computations as the\n"
    "dialog and the same rounding of every value.\n"
    "\n"
    "Forms: utm, grads, degrees, dms, xyz, mgrs; in --to also scale (the\n"
    "point scale factor) and convergence (the meridian convergence in\n"
    "degrees). --to defaults to utm, grads, degrees, dms and xyz but the\n"
    "input's.\n"
    "\n"
    "Input lines: [NAME] c1 c2 [c3] [rest...], fields separated by blanks,\n"
    "tabs or one comma.\n"
    "  utm      [ZONE] easting northing [height]   (ZONE as 31n or 31s)\n"
    "  grads    longitude latitude [height]\n"
    "  degrees  longitude latitude [height]\n"
    "  dms      d m s d m s [height], or [-]D:MM:SS.sss [-]D:MM:SS.sss "
    "[height]\n"
    "  xyz      X Y Z\n"
    "  mgrs     reference [height]   (32VKN9723000510)\n"
    "A missing height is 0. The rest fields, written back as typed, begin\n"
    "with a field that is not a number. Blank lines and lines that begin\n"
    "with # are comments.\n"
    "\n"
    "Options:\n"
    "  --from FORM       the form of the input lines (required)\n"
    "  --to FORM,...     the forms written; their columns come in the\n"
    "                    order of the text output below\n"
    "  --zone ZONE       31n, 31s (any zone 1-60; 0n, 0s: UPS, with --exact):\n"
    "                    project into that zone and hemisphere; auto (the\n"
    "                    default): each station's standard zone, Norway and\n"
    "                    Svalbard included, UPS north of 84 and south of 80\n"
    "                    (with --exact); nearest: the six-degree band of the\n"
    "                    longitude alone. With --from utm: the zone of the\n"
    "                    input, else a zone field on each line; a line that\n"
    "                    has one is re-projected into ZONE\n"
    "  --exact           the exact method (transverse Mercator to\n"
    "                    nanometres, UPS, exact geocentric) instead of the\n"
    "                    dialog's formulas\n"
    "  --names           the first field of each line is the station name\n"
    "  --format FORMAT   text (default), csv, or records (the result-file\n"
    "                    records of the dialog's file mode; needs a zone)\n"
    "  -p, --precision N decimals of metres (default 4, 0-12); angles get\n"
    "                    N+5, seconds N+1\n"
    "  --mgrs-digits N   digits per axis of MGRS references (0-11; default\n"
    "                    N+5 of -p, at most 11: 5 is 1 m)\n"
    "  --strict          stop at the first line that cannot be converted\n"
    "  -j, --jobs N      threads for an input file of more than 256 KB\n"
    "                    (default: one per processor, at most\n"
    "                    UTMGEO3D_THREADS); the output is the same\n"
    "  -o, --output FILE write to FILE, which appears only when the run\n"
    "                    ends with status 0 or 1\n"
    "  --help            this text\n"
    "\n"
    "Text output: [name] [zone easting northing] [lon_gr lat_gr]\n"
    "[mgrs] [lon_deg lat_deg] [lon_dms lat_dms] [x y z] [h] [k]\n"
    "[convergence] [rest], one line\n"
    "per input line; a line that cannot be converted becomes\n"
    "\"# error: reason\", and the reason goes to standard error as\n"
    "utmgeo3d: FILE:LINE: reason.\n"
    "\n"
    "Exit status: 0 every line converted, 1 some did not, 2 the run failed\n"
    "(bad options, an input that cannot be read, output that cannot be\n"
    "written).\n";

// More threads than this would hold more batches in memory than any
// machine has processors to convert.
constexpr unsigned kMostJobs = 256;

struct FormName {
  std::string_view name;
  Form form;
};
constexpr std::array<FormName, kFormCount> kForms{
    {{"utm", Form::utm},
     {"grads", Form::grads},
     {"degrees", Form::degrees},
     {"dms", Form::dms},
     {"xyz", Form::xyz},
     {"scale", Form::scale},
     {"convergence", Form::convergence},
     {"mgrs", Form::mgrs}}};

std::optional<Form> form_named(std::string_view name) {
  for (const FormName& f : kForms) {
    if (f.name == name) return f.form;
  }
  return std::nullopt;
}

// A bad command line: the complaint, the hint, status 2.
int refuse(std::string_view complaint) {
  say_error(std::string("convert: ") + std::string(complaint) +
            "\nTry 'utmgeo3d convert --help'.");
  return 2;
}

std::optional<Forms> parse_to(std::string_view list) {
  Forms forms;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::optional<Form> f = form_named(list.substr(0, comma));
    if (!f) return std::nullopt;
    forms.add(*f);
    if (comma == std::string_view::npos) return forms;
    list.remove_prefix(comma + 1);
  }
}

// Forms asked for by name only.
constexpr bool by_name_only(Form f) {
  return f == Form::scale || f == Form::convergence || f == Form::mgrs;
}

// Every form but the input's and those asked for by name only.
Forms all_but(Form from) {
  Forms forms;
  for (const FormName& f : kForms) {
    if (f.form != from && !by_name_only(f.form)) forms.add(f.form);
  }
  return forms;
}

// 0..`most`, the whole field.
std::optional<int> small_count(std::string_view value, int most) {
  int n = -1;
  const auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 0 ||
      n > most) {
    return std::nullopt;
  }
  return n;
}

// Which options take a value.
enum class Key {
  from,
  to,
  zone,
  names,
  format,
  precision,
  mgrs_digits,
  exact,
  strict,
  jobs,
  output,
  help,
  unknown
};

struct OptionName {
  std::string_view long_name;
  char short_name;
  Key key;
  bool takes_value;
};
constexpr std::array<OptionName, 12> kOptions{{
    {"from", 0, Key::from, true},
    {"to", 0, Key::to, true},
    {"zone", 0, Key::zone, true},
    {"names", 0, Key::names, false},
    {"format", 0, Key::format, true},
    {"precision", 'p', Key::precision, true},
    {"mgrs-digits", 0, Key::mgrs_digits, true},
    {"exact", 0, Key::exact, false},
    {"strict", 0, Key::strict, false},
    {"jobs", 'j', Key::jobs, true},
    {"output", 'o', Key::output, true},
    {"help", 0, Key::help, false},
}};

// Applies one option with its value; returns a complaint or nothing.
std::optional<std::string> apply(Key key, std::string_view value, Options& o,
                                 bool& have_from, std::optional<Forms>& to) {
  switch (key) {
    case Key::from: {
      const std::optional<Form> f = form_named(value);
      if (!f || *f == Form::scale || *f == Form::convergence) {
        return "unknown input form '" + std::string(value) + "'";
      }
      o.from = *f;
      have_from = true;
      return std::nullopt;
    }
    case Key::to:
      to = parse_to(value);
      if (!to) return "unknown output form in '" + std::string(value) + "'";
      return std::nullopt;
    case Key::zone: {
      const std::optional<Zone> z = parse_zone_option(value);
      if (!z) {
        return "zone must be auto, nearest, or 1-60 with n or s (31n): '" +
               std::string(value) + "'";
      }
      o.zone = *z;
      return std::nullopt;
    }
    case Key::format:
      if (value == "text") {
        o.format = Format::text;
      } else if (value == "csv") {
        o.format = Format::csv;
      } else if (value == "records") {
        o.format = Format::records;
      } else {
        return "unknown format '" + std::string(value) + "'";
      }
      return std::nullopt;
    case Key::precision: {
      const std::optional<int> p = small_count(value, 12);
      if (!p) return "precision must be 0-12: '" + std::string(value) + "'";
      o.precision = *p;
      return std::nullopt;
    }
    case Key::mgrs_digits: {
      const std::optional<int> d = small_count(value, 11);
      if (!d) return "MGRS digits must be 0-11: '" + std::string(value) + "'";
      o.mgrs_digits = *d;
      return std::nullopt;
    }
    case Key::exact:
      o.exact = true;
      return std::nullopt;
    case Key::jobs: {
      unsigned jobs = 0;
      const auto [end, ec] =
          std::from_chars(value.data(), value.data() + value.size(), jobs);
      if (ec != std::errc() || end != value.data() + value.size() || jobs < 1 ||
          jobs > kMostJobs) {
        return "jobs must be 1-" + std::to_string(kMostJobs) + ": '" +
               std::string(value) + "'";
      }
      o.jobs = jobs;
      return std::nullopt;
    }
    case Key::output:
      if (value.empty()) return std::string("empty output file name");
      o.output = std::string(value);
      return std::nullopt;
    case Key::names:
      o.names = true;
      return std::nullopt;
    case Key::strict:
      o.strict = true;
      return std::nullopt;
    case Key::help:
    case Key::unknown:
      return std::nullopt;
  }
  return std::nullopt;
}

const OptionName* find_long(std::string_view name) {
  for (const OptionName& o : kOptions) {
    if (o.long_name == name) return &o;
  }
  return nullptr;
}

const OptionName* find_short(char c) {
  for (const OptionName& o : kOptions) {
    if (o.short_name == c) return &o;
  }
  return nullptr;
}

}  // namespace

std::optional<Zone> parse_zone_option(std::string_view text) {
  if (text == "auto") return Zone{};
  if (text == "nearest") return Zone{true, true, 0, false};
  std::int32_t number = 0;
  bool south = false;
  if (!parse_zone_field(text, number, south) || number < 0 || number > 60) {
    return std::nullopt;
  }
  return Zone{false, false, number, south};
}

std::int32_t mgrs_digits(const Options& o) {
  if (o.mgrs_digits >= 0) return o.mgrs_digits;
  return o.precision + 5 > 11 ? 11 : o.precision + 5;
}

std::string_view usage() { return kUsage; }

std::string_view form_name(Form f) {
  return kForms[static_cast<std::size_t>(f)].name;
}

Parsed parse_options(const std::vector<std::string_view>& args) {
  Options o;
  bool have_from = false;
  std::optional<Forms> to;
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      o.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    const OptionName* option = nullptr;
    std::optional<std::string_view> value;
    std::string shown;
    if (arg.starts_with("--")) {
      const std::string_view body = arg.substr(2);
      const std::size_t equals = body.find('=');
      option = find_long(body.substr(0, equals));
      shown = "--" + std::string(body.substr(0, equals));
      if (option && equals != std::string_view::npos) {
        if (!option->takes_value) {
          return refuse("option '" + shown + "' takes no value");
        }
        value = body.substr(equals + 1);
      }
    } else {
      option = find_short(arg[1]);
      shown = std::string(arg.substr(0, 2));
      if (option && arg.size() > 2) value = arg.substr(2);
    }
    if (!option) return refuse("unknown option '" + shown + "'");
    if (option->key == Key::help) {
      return write_out(kUsage) ? 0 : 2;
    }
    if (option->takes_value && !value) {
      if (i + 1 == args.size()) {
        return refuse("option '" + shown + "' needs a value");
      }
      value = args[++i];
    }
    if (const std::optional<std::string> complaint =
            apply(option->key, value.value_or(""), o, have_from, to)) {
      return refuse(*complaint);
    }
  }
  if (!have_from) return refuse("--from FORM is required");
  o.to = to ? *to : all_but(o.from);
  if (o.format == Format::records && o.zone.automatic) {
    return refuse("--format records needs --zone with a zone (31n)");
  }
  if (o.format == Format::records && (o.exact || o.from == Form::mgrs)) {
    return refuse("--format records writes the dialog's records: not with " +
                  std::string(o.exact ? "--exact" : "--from mgrs"));
  }
  if (!o.zone.automatic && o.zone.number == 0 && !o.exact) {
    return refuse("--zone 0n and 0s (UPS) need --exact");
  }
  return o;
}

}  // namespace convert
