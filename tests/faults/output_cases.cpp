/*
 * Builds the sweep's cases for `convert -o`, one for each row of a table that pairs a target name
 * with a function preparing that target. Every case shares one empty standard input and the same
 * three-line in.txt. The preparation is only stored here; it runs later, each time a working
 * folder is laid out, so every run starts from the same state.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

#include "sweep_case.h"

namespace fault_sweep {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const char* text, mode_t mode) {
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // mode is set.
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

// `lay` is a plain function pointer, so the lambdas in the table can capture nothing.
struct Row {
  const char* name;    // of the case
  const char* target;  // the -o argument
  bool strict;
  void (*lay)(const fs::path& work);
};

// clang-format off
const Row kRows[] = {
    {"missing", "out", false, [](const fs::path&) {}},
    {"regular_of_another_user", "out", false, [](const fs::path& w) {
       write_file(w / "out", "old results\n", 0640);
       (void)!::chown((w / "out").c_str(), 65534, 65534);
     }},
    {"relative_link", "sub/link", false, [](const fs::path& w) {
       fs::create_directory(w / "sub");
       // The link's target `t` resolves from the link's own folder, so the file belongs in `sub`.
       write_file(w / "sub/t", "old results\n", 0644);
       fs::create_symlink("t", w / "sub/link");
     }},
    {"absolute_link", "link", false, [](const fs::path& w) {
       write_file(w / "t", "old results\n", 0644);
       fs::create_symlink(w / "t", w / "link");
     }},
    {"dangling_link", "link", false, [](const fs::path& w) {
       fs::create_symlink("made", w / "link");
     }},
    {"character_device", "null", false, [](const fs::path& w) {
       // The null device's numbers, on a node of this folder's own.
       ::mknod((w / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3));
     }},
    {"fifo", "fifo", false, [](const fs::path& w) {
       ::mkfifo((w / "fifo").c_str(), 0644);
     }},
    {"strict_bad_line", "out", true, [](const fs::path& w) {
       write_file(w / "out", "old results\n", 0644);
     }},
};
// clang-format on

}  // namespace

std::vector<Case> output_cases(const fs::path& empty_stdin) {
  // Opening a stream creates the file but not its folder.
  fs::create_directories(empty_stdin.parent_path());
  std::ofstream(empty_stdin, std::ios::binary);
  std::vector<Case> cases;
  for (const Row& row : kRows) {
    Case c;
    c.name = std::string("output/") + row.name;
    c.stdin_path = empty_stdin;
    c.args = {"convert", "--from", "grads",    "--to",
              "degrees", "-o",     row.target, "in.txt"};
    if (row.strict) c.args.push_back("--strict");
    c.lay = [lay = row.lay](const fs::path& work) {
      // A good line, a bad one, a good one: a message and status 1.
      write_file(work / "in.txt", "1 2\n1 x\n3 4\n", 0644);
      lay(work);
    };
    // Names the FIFO so that the driver opens its reading end before the run starts.
    if (std::string(row.target) == "fifo") c.fifo = "fifo";
    cases.push_back(c);
  }
  return cases;
}

}  // namespace fault_sweep
