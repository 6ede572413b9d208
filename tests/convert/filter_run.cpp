/*
 * Runs the filter in process on scratch files and collects its status, output and error text.
 * Standard error is redirected for the whole process while the filter runs, so runs must not
 * overlap, and anything else written there meanwhile lands in the result.
 */
#include "filter_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "convert/run.h"
#include "support/scratch_name.h"

namespace convert_test {
namespace {

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text, so a run that wrote no output file gives an
// empty output.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FilterRun run_filter(const std::vector<std::string>& args,
                     const std::vector<std::string>& inputs) {
  std::string folder = scratch_name("utmgeo3d-convert-test");
  // mkdtemp writes the final name into folder itself, so paths are built from it only afterwards.
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  std::vector<std::string> owned = args;
  const std::string out = folder + "/out";
  owned.push_back("-o");
  owned.push_back(out);
  std::vector<std::string> files;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    files.push_back(folder + "/in" + std::to_string(i));
    write_file(files.back(), inputs[i]);
    owned.push_back(files.back());
  }
  // The views point into the strings of owned, which must not grow or change from here until the
  // run is over.
  const std::vector<std::string_view> views(owned.begin(), owned.end());
  // The reasons of bad lines go to standard error: kept for the test.
  const std::string said = folder + "/stderr";
  const int saved = ::dup(STDERR_FILENO);
  const int sink =
      ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (saved < 0 || sink < 0) std::abort();
  ::dup2(sink, STDERR_FILENO);
  FilterRun run;
  run.status = convert::run_convert(views);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(sink);
  run.output = read_file(out);
  run.error = read_file(said);
  run.inputs = files;
  // rmdir removes only an empty folder, so the files go first.
  for (const std::string& f : files) ::unlink(f.c_str());
  ::unlink(out.c_str());
  ::unlink(said.c_str());
  ::rmdir(folder.c_str());
  return run;
}

}  // namespace convert_test
