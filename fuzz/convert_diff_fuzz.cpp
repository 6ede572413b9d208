// Random stations through the filter's records format and through the
// dialog's file mode, on the same data file: the records must be the same
// bytes. The input bytes choose the input form, the zone and hemisphere,
// and each station's values and how many digits they are written with, so
// that every input is a valid data file for both front ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/run.h"
#include "dialog_run.h"

namespace {

// Takes numbers out of the fuzzer's bytes; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0U; }
  // 0 .. n-1.
  unsigned below(unsigned n) {
    // One byte after the other: the operands of | have no order.
    const unsigned high = next();
    return (high << 8 | next()) % n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A decimal between `low` and `high` written with 0 to 7 decimals, or a
// whole number; a zero sometimes as -0 when `signed_zero`.
std::string decimal(Bytes& b, long low, long high, bool signed_zero = true) {
  const auto span = static_cast<unsigned long>(high - low);
  unsigned long bits = b.next();
  bits = bits << 8 | b.next();
  bits = bits << 8 | b.next();
  const long whole = low + static_cast<long>(bits % (span + 1));
  std::string text = std::to_string(whole);
  const unsigned decimals = b.below(8);
  if (decimals > 0) {
    text += '.';
    for (unsigned i = 0; i < decimals; ++i) {
      text += static_cast<char>('0' + b.below(10));
    }
  }
  if (signed_zero && whole == 0 && b.below(4) == 0) text.insert(0, 1, '-');
  return text;
}

// A name both readers take as it is: a letter, then letters (some of two
// bytes in UTF-8) and digits, sometimes longer than the 8 bytes a record
// keeps, so that the cut falls inside a character too.
std::string name(Bytes& b) {
  static constexpr std::string_view kLetters = "ABCDEFGHKLMNPRSTXZ";
  static constexpr std::string_view kRest[] = {
      "A", "B", "C", "P", "T",        "0",        "1",
      "2", "7", "9", "_", "\xc3\x89", "\xc3\x9f", "\xc3\x98"};
  std::string text(1, kLetters[b.below(kLetters.size())]);
  const unsigned length = b.below(11);
  for (unsigned i = 0; i < length; ++i) {
    text += kRest[b.below(sizeof kRest / sizeof kRest[0])];
  }
  return text;
}

struct Job {
  const char* form;    // --from
  const char* type;    // the dialog's input type
  const char* answer;  // the hemisphere or angle form answered, or ""
  bool names;
};
// clang-format off
constexpr Job kJobs[] = {
    {"utm",     "UTM", "1\n",  true},
    {"utm",     "UTM", "-1\n", true},
    {"grads",   "GEO", "1\n",  false},
    {"degrees", "GEO", "2\n",  false},
    {"dms",     "GEO", "3\n",  true},
    {"xyz",     "TRD", "",     true},
};
// clang-format on

// One data line of the job's form. Longitudes stay within 60 degrees of
// the zone's central meridian `cm`, where the projection gives finite
// values; XYZ points stay 100 km or more from the polar axis, where every
// point has a latitude.
std::string station_line(Bytes& b, const Job& job, bool south, long cm) {
  const std::string f = job.form;
  std::string line = job.names ? name(b) + " " : "";
  const std::string height = decimal(b, -400, 9000);
  if (f == "utm") {
    const long low = south ? 1000000 : 0;
    line += decimal(b, 160000, 840000) + " " + decimal(b, low, low + 8999999) +
            " " + height;
  } else if (f == "grads") {
    line += decimal(b, (cm - 60) * 10 / 9, (cm + 60) * 10 / 9) + " " +
            decimal(b, -99, 99) + " " + height;
  } else if (f == "degrees") {
    line +=
        decimal(b, cm - 60, cm + 60) + " " + decimal(b, -89, 89) + " " + height;
  } else if (f == "dms") {
    const auto dms = [&](long centre, long most) {
      const long d =
          centre - most +
          static_cast<long>(b.below(static_cast<unsigned>(2 * most + 1)));
      std::string text = std::to_string(d);
      if (d == 0 && b.below(2) == 0) text = "-0";
      return text + " " + std::to_string(b.below(60)) + " " +
             decimal(b, 0, 59, false);
    };
    line += dms(cm, 59) + " " + dms(0, 89) + " " + height;
  } else {
    const auto away = [&] {
      const bool west = b.below(2) == 0;
      std::string text = decimal(b, 100000, 6400000);
      if (west) text.insert(0, 1, '-');
      return text;
    };
    line += away() + " " + away() + " " + decimal(b, -6400000, 6400000);
  }
  return line + "\n";
}

std::string contents_of(const char* path) {
  std::string text;
  if (std::FILE* f = std::fopen(path, "rb")) {
    char block[4096];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
      text.append(block, n);
    std::fclose(f);
  }
  return text;
}

[[noreturn]] void differ(const std::string& data, const std::string& dialog,
                         const std::string& filter, const char* what) {
  std::fprintf(stderr,
               "convert_diff: %s\n--- data file\n%s--- dialog\n%s--- "
               "convert\n%s",
               what, data.c_str(), dialog.c_str(), filter.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  Bytes b(data, size);
  const Job& job = kJobs[b.below(sizeof kJobs / sizeof kJobs[0])];
  const unsigned zone = b.below(60) + 1;
  const bool south = std::string_view(job.answer) == "-1\n";
  std::string lines;
  for (unsigned i = 0; i < 40 && !b.empty(); ++i) {
    lines += station_line(b, job, south, 6L * zone - 183);
  }

  dialog_run::Input input{{"2\nd\nr\n", true, true, false}, {}, lines};
  const std::string keyboard =
      std::to_string(zone) + "\n" + job.type + "\n" + job.answer;
  input.keyboard = keyboard;
  const dialog_run::Run dialog = dialog_run::run(input);
  if (dialog.status != 0) differ(lines, dialog.result, "", "the dialog failed");

  // The dialog's run left the data file "d" in the private folder it works
  // in; the filter reads it there and writes "c" beside it.
  const std::string zone_option = std::to_string(zone) + (south ? "s" : "n");
  std::vector<std::string_view> args{"--from",    job.form,   "--zone",
                                     zone_option, "--format", "records",
                                     "-o",        "c",        "d"};
  if (job.names) args.push_back("--names");
  const int status = convert::run_convert(args);
  const std::string filter = contents_of("c");
  ::unlink("c");
  if (status != 0) differ(lines, dialog.result, filter, "convert failed");
  if (filter != dialog.result) {
    differ(lines, dialog.result, filter, "the records differ");
  }
  return 0;
}
