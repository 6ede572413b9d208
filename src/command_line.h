// The two questions every command-line program answers: --help and
// --version. Any other arguments are left alone: `convert` starts the
// filter, the dialog ignores the rest.
#pragma once

#include <optional>

// When the first argument is exactly "--help" or "--version", writes the
// usage or the version to standard output and returns the exit status;
// otherwise returns nothing and writes nothing.
std::optional<int> answer_help_or_version(int argc, const char* const* argv);
