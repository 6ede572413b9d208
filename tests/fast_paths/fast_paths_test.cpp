// The switch that turns every fast path off, proved on a copy of textio and
// the dialog built to count the fast paths taken: whole runs of the dialog
// and the field, line and read entry points take every fast path while the
// switch is on, and not one while it is off, and give the same bytes both
// ways. Without this the differential fuzz targets could hold a fast path
// against itself and never know it.
#include "textio/units/fast_paths.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "dialog/control.h"
#include "dialog/layouts.h"
#include "support/scratch_name.h"
#include "textio/fields/field.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_constant.h"
#include "textio/read/free_form.h"

namespace textio {
namespace {

#ifndef UTMGEO3D_COUNT_FAST_PATHS
#error "these tests need the copy of the program that counts its fast paths"
#endif

// Indexed by FastPath.
constexpr std::array<const char*, kFastPathCount> kNames = {
    "separator",       "plain_integer", "plain_real",      "plain_text",
    "short_real",      "f_digits",      "f_digits_reused", "i_quick",
    "layout_constant", "line_in_place", "whole_piece"};

std::string contents(FILE* file) {
  std::string text;
  ::rewind(file);
  char buffer[4096];
  std::size_t n = 0;
  while ((n = ::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
  }
  return text;
}

std::string contents(const std::string& path) {
  FILE* file = ::fopen(path.c_str(), "rb");
  if (file == nullptr) return "(missing)";
  std::string text = contents(file);
  ::fclose(file);
  return text;
}

// The whole dialog on `answers`, a file run spread over threads as `plan`
// says: standard output, standard error and the exit status, one after the
// other.
std::string run_dialog_on(const std::string& answers,
                          const dialog::FileRunPlan& plan = {}) {
  FILE* in = ::tmpfile();
  FILE* out = ::tmpfile();
  FILE* err = ::tmpfile();
  ::fwrite(answers.data(), 1, answers.size(), in);
  ::fflush(in);
  ::rewind(in);
  int status = -1;
  {
    Io io(::fileno(in), ::fileno(out), ::fileno(err));
    status = dialog::run_dialog(io, plan);
  }
  std::string text =
      contents(out) + contents(err) + "status " + std::to_string(status);
  ::fclose(in);
  ::fclose(out);
  ::fclose(err);
  return text;
}

// File mode on degrees, minutes and seconds records (names, integers,
// reals read in place; a real with an exponent converted the short way),
// and the result file it writes; with `plan`, on threads.
std::string file_run(const dialog::FileRunPlan& plan) {
  std::string folder = scratch_name("fast_paths");
  if (::mkdtemp(folder.data()) == nullptr) return "(no folder)";
  const std::string data = folder + "/d";
  const std::string result = folder + "/r";
  FILE* file = ::fopen(data.c_str(), "wb");
  ::fputs("P1 2 30 15.5 48 50 10.25 1e2\nP2 -0 59 59.999999 -45 0 0 35\n",
          file);
  ::fclose(file);
  std::string text =
      run_dialog_on("2\n" + data + "\n" + result + "\n31\nGEO\n3\n", plan) +
      contents(result);
  ::unlink(data.c_str());
  ::unlink(result.c_str());
  ::rmdir(folder.c_str());
  return text;
}

// The entry points that tests and benchmarks call directly; only the bytes
// of each field and line, not the slack a fast one may leave after it.
std::string entry_points() {
  std::string text;
  char room[kLineRoom];
  FieldMemo memo;
  text.append(room, format_f(2.5, 9, 4, room));
  text.append(room, format_f_fast(4649776.2246, 14, 4, room, memo));
  text.append(room, format_i_fast(-7, false, 3, room));
  const OutItem items[] = {1.0, 2.0, 3.0};
  text.append(room, build_line<dialog::kAngles>(items, room, memo));
  InputBuffer in;
  in.attach_text("NAME 1.5 2 3\n");
  char name[8];
  double a = 0.0;
  double b = 0.0;
  std::int32_t c = 0;
  ReadFailure failure;
  const Item list[] = {Item::text({name, 8}), Item::real(a), Item::real(b),
                       Item::integer(c)};
  const Outcome outcome = read_free_form(in, list, failure);
  return text + std::string(name, 8) + std::to_string(a) + std::to_string(b) +
         std::to_string(c) + std::to_string(static_cast<int>(outcome));
}

struct Workload {
  const char* what;
  std::function<std::string()> run;
};

const Workload kWorkloads[] = {
    {"keyboard mode, a UTM station and the continuation prompt",
     [] {
       return run_dialog_on("1\n31\nUTM\n1\nPT1\n500000 4649776.2246 100\n0\n");
     }},
    {"file mode, degrees, minutes and seconds records",
     [] { return file_run({}); }},
    {"the same on two threads, a chunk a line",
     [] {
       return file_run({2, 1, 0});
     }},
    {"the field, line and read entry points", entry_points},
};

struct Counted {
  std::array<std::uint64_t, kFastPathCount> counts{};
  std::string output;
};

Counted run_all(bool fast) {
  testing::set_fast_paths(fast);
  for (auto& count : fast_path_counts) count = 0;
  Counted counted;
  for (const Workload& w : kWorkloads) counted.output += w.run();
  for (std::size_t p = 0; p < kFastPathCount; ++p) {
    counted.counts[p] = fast_path_counts[p];
  }
  testing::set_fast_paths(true);
  return counted;
}

TEST(FastPathSwitch, EveryFastPathIsTakenWhileOn) {
  const Counted on = run_all(true);
  for (std::size_t p = 0; p < kFastPathCount; ++p) {
    EXPECT_GT(on.counts[p], 0u) << kNames[p] << " never taken";
  }
}

TEST(FastPathSwitch, NoFastPathIsTakenWhileOffAndTheBytesAreTheSame) {
  const Counted off = run_all(false);
  for (std::size_t p = 0; p < kFastPathCount; ++p) {
    EXPECT_EQ(off.counts[p], 0u) << kNames[p] << " taken while off";
  }
  EXPECT_EQ(off.output, run_all(true).output);
}

}  // namespace
}  // namespace textio
