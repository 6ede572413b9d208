/*
 * Turns the command line into Options in one pass from left to right, or into an exit status. A
 * loop looks each option up in one table and calls its row's function, which stores the value in
 * Options or returns a complaint. What only the later checks need, such as whether an option was
 * given at all, gathers in Given beside it. Checks that span several options wait until the loop
 * is over, so the order in which options are typed does not matter to them. The first complaint
 * ends the run with status 2; help and version end it at once with 0, or 2 if they cannot be
 * written.
 */
#include "convert/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "convert/choice.h"
#include "convert/messages.h"
#include "convert/option_rows.h"
#include "convert/zone_text.h"

namespace convert {

namespace {

// More threads than this would hold more batches in memory than any
// machine has processors to convert.
constexpr unsigned kMostJobs = 256;

// The rows must stand in the order of Form's values, because form_name() uses the value as an
// index into them.
constexpr std::array<Choice<Form>, kFormCount> kForms{{
    {"utm", Form::utm},
    {"grads", Form::grads},
    {"degrees", Form::degrees},
    {"dms", Form::dms},
    {"xyz", Form::xyz},
    {"scale", Form::scale},
    {"convergence", Form::convergence},
    {"mgrs", Form::mgrs},
}};
// The forms a line can be read in: all but the scale factor and the
// convergence.
constexpr std::array<Choice<Form>, kFormCount - 2> kInputForms{{
    {"utm", Form::utm},
    {"grads", Form::grads},
    {"degrees", Form::degrees},
    {"dms", Form::dms},
    {"xyz", Form::xyz},
    {"mgrs", Form::mgrs},
}};
constexpr std::array<Choice<Format>, 3> kFormats{{
    {"text", Format::text},
    {"csv", Format::csv},
    {"records", Format::records},
}};

std::string_view form_name(Form f) {
  return kForms[static_cast<std::size_t>(f)].name;
}

// A bad command line: the complaint, the hint, status 2.
int refuse(std::string_view complaint) {
  // say_error() adds the program's name and the last line feed, so the text here has neither.
  // Complaint and hint go out as one message, kept together in a single write.
  say_error(std::string("convert: ") + std::string(complaint) +
            "\nTry 'utmgeo3d convert --help'.");
  return 2;
}

// Reads a comma-separated list of forms; one unknown name refuses the whole list. "utm,dms" adds
// utm, drops four characters, then finds no comma in "dms" and returns both.
std::optional<Forms> parse_to(std::string_view list) {
  Forms forms;
  while (true) {
    // Without a comma this is npos, and substr(0, npos) then takes all that is left as the last
    // name.
    const std::size_t comma = list.find(',');
    const std::optional<Form> f = choose(kForms, list.substr(0, comma));
    if (!f) return std::nullopt;
    forms.add(*f);
    if (comma == std::string_view::npos) return forms;
    list.remove_prefix(comma + 1);
  }
}

// Every form but the input's, and but the scale factor, the convergence
// and MGRS, which are asked for by name only.
Forms all_but(Form from) {
  Forms forms;
  // The table of input forms already lacks the scale factor and the convergence, so only MGRS has
  // to be left out by name. From utm this gives grads, degrees, dms and xyz.
  for (const Choice<Form>& f : kInputForms) {
    if (f.value != from && f.value != Form::mgrs) forms.add(f.value);
  }
  return forms;
}

// 0..`most`, the whole field.
std::optional<int> small_count(std::string_view value, int most) {
  int n = -1;
  const auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars stops at the first character it cannot use, so "3x" reads as 3 and is refused by
  // the end pointer. A minus sign is read for an int, hence the test below zero; a plus sign or an
  // empty value fails outright.
  if (ec != std::errc() || end != value.data() + value.size() || n < 0 ||
      n > most) {
    return std::nullopt;
  }
  return n;
}

// Like the other apply functions here, returns nullopt once the value is stored, or the complaint
// as plain text for refuse() to print. An option given twice keeps its last value.
std::optional<std::string> apply_from(std::string_view value, Options& o,
                                      Given& given) {
  const std::optional<Form> f = choose(kInputForms, value);
  if (!f) return not_one_of("input form", value, kInputForms);
  o.from = *f;
  given.from = true;
  return std::nullopt;
}

std::optional<std::string> apply_to(std::string_view value, Options& /*o*/,
                                    Given& given) {
  // Kept in Given rather than in Options: without --to the forms depend on --from, which may still
  // follow. A refused list leaves it empty, which is what the next line tests.
  given.to = parse_to(value);
  if (!given.to) {
    return "unknown output form in '" + std::string(value) + "' (forms " +
           choice_list(kForms) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> apply_zone(std::string_view value, Options& o,
                                      Given& /*given*/) {
  const std::optional<Zone> z = parse_zone_option(value);
  if (!z) {
    return "zone must be auto, nearest, 1-60 with n, s or a band letter C-X "
           "(31n, 31T), or 0 with n, s, A, B, Y or Z (UPS): '" +
           std::string(value) + "'";
  }
  o.zone = *z;
  return std::nullopt;
}

std::optional<std::string> apply_format(std::string_view value, Options& o,
                                        Given& /*given*/) {
  const std::optional<Format> f = choose(kFormats, value);
  if (!f) return not_one_of("format", value, kFormats);
  o.format = *f;
  return std::nullopt;
}

std::optional<std::string> apply_precision(std::string_view value, Options& o,
                                           Given& given) {
  const std::optional<int> p = small_count(value, 12);
  if (!p) return "precision must be 0-12: '" + std::string(value) + "'";
  o.precision = *p;
  // Recorded apart because the stored precision cannot tell a typed value from the default, and
  // clash() needs to know.
  given.precision = true;
  return std::nullopt;
}

std::optional<std::string> apply_jobs(std::string_view value, Options& o,
                                      Given& /*given*/) {
  unsigned jobs = 0;
  const auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), jobs);
  // For an unsigned number from_chars takes no minus sign, so "-1" is refused here and does not
  // wrap round to a huge count.
  if (ec != std::errc() || end != value.data() + value.size() || jobs < 1 ||
      jobs > kMostJobs) {
    return "jobs must be 1-" + std::to_string(kMostJobs) + ": '" +
           std::string(value) + "'";
  }
  o.jobs = jobs;
  return std::nullopt;
}

std::optional<std::string> apply_output(std::string_view value, Options& o,
                                        Given& /*given*/) {
  // An empty value does reach this point, from "--output=" or from an empty argument after -o.
  if (value.empty()) return std::string("empty output file name");
  o.output = std::string(value);
  return std::nullopt;
}

std::optional<std::string> apply_names(std::string_view /*value*/, Options& o,
                                       Given& /*given*/) {
  o.names = true;
  return std::nullopt;
}

std::optional<std::string> apply_strict(std::string_view /*value*/, Options& o,
                                        Given& /*given*/) {
  o.strict = true;
  return std::nullopt;
}

// The method and the grid references.

std::optional<std::string> apply_exact(std::string_view /*value*/, Options& o,
                                       Given& /*given*/) {
  o.exact = true;
  return std::nullopt;
}

std::optional<std::string> apply_mgrs_digits(std::string_view value, Options& o,
                                             Given& /*given*/) {
  const std::optional<int> d = small_count(value, 11);
  if (!d) return "MGRS digits must be 0-11: '" + std::string(value) + "'";
  o.mgrs_digits = *d;
  return std::nullopt;
}

// What an option does once read: apply a value, or answer and end.
enum class Action : std::uint8_t { apply, help, version };

// One row of the option table. The pointer in `apply` is null for help and version, so `action`
// must be looked at before it is called.
struct OptionName {
  std::string_view long_name;
  char short_name;  // 0: none
  bool takes_value;
  Action action;
  Apply apply;
};
// The array's size must follow the number of rows: one row too many does not compile, while one
// too few leaves an empty row at the end that find_long() and find_short() would still visit.
constexpr std::array<OptionName, 20> kOptions{{
    {"from", 'f', true, Action::apply, apply_from},
    {"to", 't', true, Action::apply, apply_to},
    {"zone", 'z', true, Action::apply, apply_zone},
    {"names", 0, false, Action::apply, apply_names},
    {"format", 0, true, Action::apply, apply_format},
    {"precision", 'p', true, Action::apply, apply_precision},
    {"strict", 0, false, Action::apply, apply_strict},
    {"jobs", 'j', true, Action::apply, apply_jobs},
    {"output", 'o', true, Action::apply, apply_output},
    // The method and the grid references.
    {"exact", 0, false, Action::apply, apply_exact},
    {"mgrs-digits", 0, true, Action::apply, apply_mgrs_digits},
    // How lines are read and angles written.
    {"input", 0, true, Action::apply, apply_input},
    {"columns", 0, true, Action::apply, apply_columns},
    {"delimiter", 0, true, Action::apply, apply_delimiter},
    {"decimal-comma", 0, false, Action::apply, apply_decimal_comma},
    {"order", 0, true, Action::apply, apply_order},
    {"dms-letters", 0, false, Action::apply, apply_dms_letters},
    {"line-buffered", 0, false, Action::apply, apply_line_buffered},
    {"help", 'h', false, Action::help, nullptr},
    {"version", 0, false, Action::version, nullptr},
}};

// Names match whole and in their exact case, without abbreviations: "prec" does not find
// "precision". The pointer is into the constant table, so it stays valid.
const OptionName* find_long(std::string_view name) {
  for (const OptionName& o : kOptions) {
    if (o.long_name == name) return &o;
  }
  return nullptr;
}

const OptionName* find_short(char c) {
  for (const OptionName& o : kOptions) {
    // A zero marks a row without a short name, so it must not count as a match.
    if (o.short_name != 0 && o.short_name == c) return &o;
  }
  return nullptr;
}

// Options that would be taken and do nothing together: a complaint, so
// that a mistaken command line is not run as if it had been understood.
std::optional<std::string> clash(const Options& o, const Given& given) {
  // Expects `o.to` to be settled already, since the check of --dms-letters reads it. The first
  // clash found is the one reported.
  if (std::optional<std::string> complaint = reading_clash(o, given)) {
    return complaint;
  }
  // The number means something only when a zone was typed, so `automatic` is tested first.
  if (!o.zone.automatic && o.zone.number == 0 && !o.exact) {
    return std::string("--zone 0n and 0s (UPS) need --exact");
  }
  if (o.format == Format::records && (o.exact || o.from == Form::mgrs)) {
    return "--format records writes the dialog's records: not with " +
           std::string(o.exact ? "--exact" : "--from mgrs");
  }
  if (o.order == Order::latlon &&
      (o.from == Form::utm || o.from == Form::xyz || o.from == Form::mgrs)) {
    return "--order latlon orders angles: --from " +
           std::string(form_name(o.from)) + " has none";
  }
  if (o.dms_letters && (o.format == Format::records || !o.to.has(Form::dms))) {
    return std::string(
        o.format == Format::records
            ? "--format records keeps the dialog's DMS: --dms-letters does "
              "nothing with it"
            : "--dms-letters writes DMS angles: --to has no dms");
  }
  // Of the options refused with records, --to and -p are judged by whether they were typed, not by
  // their values: even a value equal to the default is refused.
  if (o.format == Format::records) {
    if (o.zone.automatic) {
      return std::string("--format records needs --zone with a zone (31n)");
    }
    if (given.to) {
      return std::string(
          "--format records writes every form of its records: --to does "
          "nothing with it");
    }
    if (given.precision) {
      return std::string(
          "--format records has fixed decimals: -p does nothing with it");
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Zone> parse_zone_option(std::string_view text) {
  if (same_word(text, "auto")) return Zone{};
  if (same_word(text, "nearest")) {
    Zone nearest;
    nearest.nearest = true;
    return nearest;
  }
  ZoneText z;
  // The order matters: the number is checked only once the text has been read into `z`.
  if (read_zone_text(text, z) != nullptr || zone_number_fault(z) != nullptr) {
    return std::nullopt;
  }
  return Zone{false, z.number, z.south, z.band};
}

// The digits asked for, or else as many as match the precision. -p 0 gives 5 and -p 3 gives 8;
// from -p 6 on the result stays at 11, though -p goes up to 12.
std::int32_t mgrs_digits(const Options& o) {
  constexpr int kMostDigits = 11;
  // 5 digits is the metre, as -p 0 is.
  constexpr int kDigitsAtMetres = 5;
  // Zero is a count that can be asked for, so only a negative value means that --mgrs-digits was
  // not given.
  if (o.mgrs_digits >= 0) return o.mgrs_digits;
  return std::min(o.precision + kDigitsAtMetres, kMostDigits);
}

// Returns the finished options, or the status to exit with once the message has been written.
// `args` must hold only what follows the command's name, since every argument is read as an
// option, a value or a file.
Parsed parse_options(const std::vector<std::string_view>& args) {
  Options o;
  Given given;
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" and an empty argument are kept as file names. Past this test, an argument has at
    // least two characters, which reading arg[1] below relies on.
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      o.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    const OptionName* option = nullptr;
    // Empty means no value was attached, which differs from an attached empty one: "--output=" has
    // a value and does not take the next argument.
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
      // The rest of a short option is its value as it stands: "-p3" gives "3", but "-p=3" gives
      // "=3", which is then refused as a precision.
      if (option && arg.size() > 2) value = arg.substr(2);
    }
    if (!option) return refuse("unknown option '" + shown + "'");
    // Answered before `apply` could be called through its null pointer, and before --from is
    // required. Options further left have already been applied, so "--jobs 0 --help" still ends in
    // the complaint about jobs.
    if (option->action == Action::help) return write_out(usage()) ? 0 : 2;
    if (option->action == Action::version) {
      return write_out(version()) ? 0 : 2;
    }
    if (option->takes_value && !value) {
      if (i + 1 == args.size()) {
        return refuse("option '" + shown + "' needs a value");
      }
      // The next argument is taken whatever it begins with, so "--output --exact" names a file
      // "--exact". Advancing `i` keeps it from being read again as an option.
      value = args[++i];
    }
    if (const std::optional<std::string> complaint =
            option->apply(value.value_or(""), o, given)) {
      return refuse(*complaint);
    }
  }
  if (!given.from) return refuse("--from FORM is required");
  // Has to come after the loop, when the input form is final, and before clash(), which looks for
  // dms among the output forms.
  o.to = given.to ? *given.to : all_but(o.from);
  if (const std::optional<std::string> complaint = clash(o, given)) {
    return refuse(*complaint);
  }
  return o;
}

}  // namespace convert
