// The whole dialog on a fuzzed keyboard and data file, once on one thread
// and then on 2, 3 and 7 threads with the data file cut into chunks of a
// few bytes, so that nearly every line is a chunk edge: records that run
// over lines, null values and slashes that keep earlier values, and bad
// records all meet edges. Standard output, standard error, the result file
// and the exit status must be identical. The first difference stops the
// target with what differs and where.
//
// The input is that of dialog_run.h, so the whole-run corpus seeds this
// one; the high five bits of byte 0, which chooses the set-up by its low
// three, give the chunk size less one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialog_run.h"

namespace {

void require_same(std::string_view what, const std::string& threads,
                  std::string_view serial, std::string_view chunked) {
  dialog_run::require_same("threads_diff", what, "one thread", serial, threads,
                           chunked);
}

std::string_view yes_no(bool holds) { return holds ? "yes" : "no"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const dialog_run::Input input = dialog_run::split(
      std::string_view(reinterpret_cast<const char*>(data), size));
  const std::uint64_t chunk_bytes = (data[0] >> 3) + 1u;
  const dialog_run::Run serial = dialog_run::run(input, {1, chunk_bytes, 0});
  for (const unsigned count : {2u, 3u, 7u}) {
    const dialog_run::Run chunked =
        dialog_run::run(input, {count, chunk_bytes, 0});
    const std::string threads = std::to_string(count) + " threads";
    require_same("the exit status", threads, std::to_string(serial.status),
                 std::to_string(chunked.status));
    require_same("standard output", threads, serial.console, chunked.console);
    require_same("standard error", threads, serial.errors, chunked.errors);
    require_same("whether a result file exists", threads,
                 yes_no(serial.result_exists), yes_no(chunked.result_exists));
    require_same("the result file", threads, serial.result, chunked.result);
    require_same("whether every descriptor was closed", threads,
                 yes_no(serial.descriptors_closed),
                 yes_no(chunked.descriptors_closed));
  }
  return 0;
}
