#include <fstream>
#include <string>

#include "sweep_case.h"

namespace fault_sweep {
namespace {

namespace fs = std::filesystem;

// Stations of every kind of line the filter's batches meet: good ones,
// one with a letter for a number, one out of range, a blank line.
std::string stations(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i % 7 == 5) {
      text += '\n';
      continue;
    }
    text += 'P';
    text += std::to_string(i);
    text += " 31n ";
    text += i % 7 == 3 ? std::string("x") : std::to_string(400000 + 1000 * i);
    text += " 5000000 ";
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

struct Row {
  const char* name;  // of the case
  std::vector<std::string> args;
  int lines;  // in in.txt
};

// clang-format off
const Row kRows[] = {
    {"to_standard_output", {"convert", "--names", "-f", "utm", "-t", "degrees,xyz",
                            "-j", "3", "in.txt"}, 40},
    {"to_a_file", {"convert", "--names", "-f", "utm", "-t", "dms", "-j", "2",
                   "-o", "out", "in.txt"}, 40},
    {"strict", {"convert", "--names", "-f", "utm", "-t", "degrees", "-j", "3",
                "--strict", "-o", "out", "in.txt"}, 12},
    {"two_inputs", {"convert", "--names", "-f", "utm", "-t", "degrees", "-j", "5",
                    "in.txt", "in.txt"}, 20},
};
// clang-format on

}  // namespace

std::vector<Case> threaded_cases(const fs::path& empty_stdin) {
  std::vector<Case> cases;
  for (const Row& row : kRows) {
    Case c;
    c.name = std::string("threads/") + row.name;
    c.stdin_path = empty_stdin;
    c.args = row.args;
    c.lay = [lines = row.lines](const fs::path& work) {
      std::ofstream(work / "in.txt", std::ios::binary) << stations(lines);
    };
    cases.push_back(c);
  }
  return cases;
}

}  // namespace fault_sweep
