// The whole dialog on a fuzzed keyboard and data file, once as the program
// runs it and once with every fast path of textio turned off, so that only
// their careful twins run: standard output, standard error, the result file
// and the exit status must be identical. The first difference stops the
// target with what differs and where.
//
// The input is that of dialog_run.h, so the whole-run corpus seeds this one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialog_run.h"
#include "textio/units/fast_paths.h"

namespace {

void require_same(std::string_view what, std::string_view fast,
                  std::string_view careful) {
  dialog_run::require_same("run_diff", what, "fast", fast, "careful", careful);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const dialog_run::Input input = dialog_run::split(
      std::string_view(reinterpret_cast<const char*>(data), size));
  textio::testing::set_fast_paths(true);
  const dialog_run::Run fast = dialog_run::run(input);
  textio::testing::set_fast_paths(false);
  const dialog_run::Run careful = dialog_run::run(input);
  textio::testing::set_fast_paths(true);

  require_same("the exit status", std::to_string(fast.status),
               std::to_string(careful.status));
  require_same("standard output", fast.console, careful.console);
  require_same("standard error", fast.errors, careful.errors);
  require_same("whether a result file exists",
               fast.result_exists ? "yes" : "no",
               careful.result_exists ? "yes" : "no");
  require_same("the result file", fast.result, careful.result);
  return 0;
}
