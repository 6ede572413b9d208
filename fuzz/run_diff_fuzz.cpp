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

// Shows `text` around `at` with its control characters escaped.
std::string excerpt(std::string_view text, std::size_t at) {
  const std::size_t from = at > 40 ? at - 40 : 0;
  std::string shown;
  for (const char c : text.substr(from, 80)) {
    if (c == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(c) < 32) {
      shown += '?';
    } else {
      shown += c;
    }
  }
  return shown;
}

void require_same(std::string_view what, std::string_view fast,
                  std::string_view careful) {
  if (fast == careful) return;
  const std::size_t n = std::min(fast.size(), careful.size());
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(fast.begin(), fast.begin() + static_cast<std::ptrdiff_t>(n),
                    careful.begin())
          .first -
      fast.begin());
  std::fprintf(stderr,
               "run_diff: %.*s differs at byte %zu (fast %zu bytes, careful "
               "%zu bytes)\n  fast:    [%s]\n  careful: [%s]\n",
               static_cast<int>(what.size()), what.data(), at, fast.size(),
               careful.size(), excerpt(fast, at).c_str(),
               excerpt(careful, at).c_str());
  std::abort();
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
