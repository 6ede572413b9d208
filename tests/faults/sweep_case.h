// One whole run the fault sweep repeats with its system calls failing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fault_sweep {

struct Case {
  std::string name;
  std::filesystem::path stdin_path;          // a file, or a folder
  std::vector<std::filesystem::path> files;  // laid in the working folder
  std::vector<std::string> args;
  std::string stdout_to;  // empty: a file the driver reads back
  // Lays in the working folder what files cannot carry: links, device
  // nodes, FIFOs, modes and owners.
  std::function<void(const std::filesystem::path& work)> lay;
  // A FIFO in the working folder whose reader is the driver: what the run
  // wrote to it is kept as the file `<fifo>.got`.
  std::string fifo;
};

// The runs of `convert -o NAME` over every kind of name: missing, a
// regular file (of another user, mode 640), links relative, absolute and
// dangling, a character device, a FIFO, and --strict with a bad line.
// Their standard input is the empty file made at `empty_stdin`.
std::vector<Case> output_cases(const std::filesystem::path& empty_stdin);

// The filter on threads (-j above 1) over an input file of stations, good
// and bad, to standard output and to -o, --strict, and two inputs; with
// the tests' batches of a few bytes each line is a batch of its own. Their
// standard input is the empty file made at `empty_stdin`.
std::vector<Case> threaded_cases(const std::filesystem::path& empty_stdin);

}  // namespace fault_sweep
