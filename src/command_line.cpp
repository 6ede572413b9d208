/*
 * Answers a first argument of --help or --version by writing one fixed text to standard output and
 * handing back an exit status, so the caller can stop there. Both answers go through one writer,
 * which turns refused output into a message on standard error and a failing status. With other
 * arguments nothing is written and the empty result tells the caller to carry on.
 */
#include "command_line.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "textio/units/system_calls.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: utmgeo3d [--help | --version]\n"
    "       utmgeo3d convert --from FORM [OPTION...] [FILE...]\n"
    "\n"
    "Converts survey stations on the WGS 84 ellipsoid between UTM grid\n"
    "coordinates, geographic coordinates (grads, decimal degrees, or\n"
    "degrees, minutes and seconds) and geocentric X, Y, Z.\n"
    "\n"
    "The program asks its questions on standard output and takes the\n"
    "answers from standard input, one per line: typed at the keyboard, or\n"
    "from a file of answers:\n"
    "\n"
    "  utmgeo3d < answers.txt > report.txt\n"
    "\n"
    "Answer 2 to the first question for file mode: the stations then come\n"
    "from a data file, and every result is also written as a fixed-width\n"
    "record to a result file.\n"
    "\n"
    "Manual page: man utmgeo3d\n"
    "Examples:    examples/ in the source tree, installed as\n"
    "             share/doc/utmgeo3d/examples\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended normally: by the answer at the continuation prompt,\n"
    "     or at the end of the data file\n"
    "  1  memory for a buffer could not be obtained\n"
    "  2  the run stopped on an error: an answer that cannot be read, the\n"
    "     end of the keyboard input, a file that cannot be opened or\n"
    "     written, or \"Data file error\" (a data record that cannot be\n"
    "     read); the reason is on standard error\n"
    "\n"
    "For scripts, \"utmgeo3d convert\" is a line filter over the same\n"
    "conversions: one station per line in, one per line out, options in\n"
    "place of answers (utmgeo3d convert --help).\n"
    "\n"
    "Other arguments are ignored: the dialog starts as without them.\n";

// UTMGEO3D_VERSION must be a macro that expands to a string literal, because it is joined with its
// neighbours at compile time.
constexpr std::string_view kVersion =
    "utmgeo3d " UTMGEO3D_VERSION
    "\n"
    "MIT License, Copyright (c) 2026 utmgeo3d developers\n";

// Writes all of `text` to standard output; a refusal is reported on
// standard error and gives status 2, as refused output does in the dialog.
int write_out(std::string_view text) {
  const int error = textio::sys::write_fully(STDOUT_FILENO, text);
  if (error == 0) return 0;
  // The reason comes from the returned error number, not from errno. If standard error refuses the
  // message too, that result is dropped and the status is still 2.
  const std::string message =
      std::string("utmgeo3d: standard output: ") + std::strerror(error) + "\n";
  (void)textio::sys::write_fully(STDERR_FILENO, message);
  return 2;
}

}  // namespace

std::optional<int> answer_help_or_version(int argc, const char* const* argv) {
  // Without this test argv[1] could be the null pointer that ends argv, from which no string_view
  // may be built.
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  // The match is exact and looks at the first argument alone, so "convert --help" falls through to
  // nullopt.
  if (first == "--help") return write_out(kUsage);
  if (first == "--version") return write_out(kVersion);
  return std::nullopt;
}
