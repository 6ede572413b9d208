// What standard error holds after the run-time error stop, and after a data
// record that cannot be read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace reliability {

// The location line (some statement of the program, then the unit and the
// name shown for it) and the message line, and nothing else.
inline testing::AssertionResult is_error_stop(const std::string& err, int unit,
                                              std::string_view name,
                                              std::string_view message) {
  const std::string ending = " (unit = " + std::to_string(unit) + ", file = '" +
                             std::string(name) + "')\n";
  const std::string second = "Run-time error: " + std::string(message) + "\n";
  const std::size_t lf = err.find('\n');
  const std::string first =
      lf == std::string::npos ? err : err.substr(0, lf + 1);
  const bool located =
      first.rfind("At line ", 0) == 0 &&
      first.find(" of file ") != std::string::npos &&
      first.size() >= ending.size() &&
      first.compare(first.size() - ending.size(), ending.size(), ending) == 0;
  if (located && err.substr(first.size()) == second) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "standard error is\n"
         << err << "expected the location line ending in" << ending
         << "and then " << second;
}

// The line that follows "Data file error".
inline std::string data_file_error(std::string_view path, std::size_t line,
                                   std::string_view reason) {
  return "Data file '" + std::string(path) + "', line " + std::to_string(line) +
         ": " + std::string(reason) + "\n";
}

}  // namespace reliability
