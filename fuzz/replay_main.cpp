// Runs a fuzz target over every file of the corpus folders (or files) named
// on the command line, so that a build without libFuzzer replays them.
// `--every N` before them takes the first of every N files of each folder
// instead, in their fixed order: for builds where a run costs many times
// more, such as under ThreadSanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

// Absolute paths: a target may change the working folder.
std::vector<std::filesystem::path> inputs_of(const char* argument) {
  const std::filesystem::path path = std::filesystem::absolute(argument);
  std::vector<std::filesystem::path> inputs;
  if (!std::filesystem::is_directory(path)) {
    inputs.push_back(path);
    return inputs;
  }
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  // A fixed order, so that a failure names the same file every time.
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  std::size_t every = 1;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--every") {
    every = std::max<std::size_t>(std::stoul(argv[2]), 1);
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    const std::vector<std::filesystem::path> inputs = inputs_of(argv[i]);
    for (std::size_t k = 0; k < inputs.size(); k += every) {
      const std::filesystem::path& input = inputs[k];
      std::ifstream file(input, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return 1;
      }
      const std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
      std::fprintf(stderr, "%s\n", input.c_str());
      LLVMFuzzerTestOneInput(
          reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  std::fprintf(stderr, "replayed %zu inputs\n", replayed);
  // An empty corpus means a wrong path, not a pass.
  return replayed > 0 ? 0 : 1;
}
