// A read that fails part way through a threaded run, on the tests' copy of
// the program: its fault plan fails the chosen read, and its pieces and
// batches of a few bytes keep several of them on the helper threads when
// it happens. The run ends with status 2 and the system's reason, and what
// was converted before the failing read is written, in whole records.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "reliability/child.h"
#include "result_shape.h"

namespace reliability {
namespace {

struct Outputs {
  int status;
  std::string out;
  std::string err;
  std::string result;
};

// One run of the tests' copy on two threads in `folder`, with
// UTMGEO3D_FAULT set to `fault` unless it is empty.
Outputs run_copy(const TempFolder& folder, const std::vector<std::string>& args,
                 std::string_view keyboard, const std::string& fault) {
  ::setenv("UTMGEO3D_THREADS", "2", 1);
  ::setenv("UTMGEO3D_FAULT_COUNTS", (folder / "counts").c_str(), 1);
  if (!fault.empty()) ::setenv("UTMGEO3D_FAULT", fault.c_str(), 1);
  MemoryFile in(keyboard);
  MemoryFile out;
  MemoryFile err;
  Launch launch = launch_in(folder.path(), in.fd(), out.fd(), err.fd());
  launch.args = args;
  launch.program = UTMGEO3D_TEST_COPY;
  const Ended ended = wait_for(start(launch));
  ::unsetenv("UTMGEO3D_THREADS");
  ::unsetenv("UTMGEO3D_FAULT_COUNTS");
  ::unsetenv("UTMGEO3D_FAULT");
  return {exit_status(ended), out.contents(), err.contents(),
          read_file(folder / "r")};
}

// How many reads the last run made, from the fault plan's counts.
long reads_made(const TempFolder& folder) {
  const std::string counts = read_file(folder / "counts");
  const std::size_t at = counts.find("read ");
  return at == std::string::npos ? 0 : std::atol(counts.c_str() + at + 5);
}

std::string filter_lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += "P" + std::to_string(i) + " 31n " + std::to_string(400000 + i) +
            " 5000000 " + std::to_string(i % 1000) + "\n";
  }
  return text;
}

enum class Front { dialog, filter };

struct Case {
  Front front;
  std::vector<std::string> args;
  const char* keyboard;
  const char* what;
};

TEST(ThreadedRun, ReadFailingPartWayKeepsWholeRecordsBeforeIt) {
  const Case cases[] = {
      {Front::dialog, {}, "2\nd\nr\n31\nUTM\n1\n", "dialog file run"},
      {Front::filter,
       {"convert", "--names", "-f", "utm", "-t", "degrees", "-j", "2", "d"},
       "",
       "filter -j 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "d", c.front == Front::dialog ? utm_records(12000)
                                                      : filter_lines(20000));
    const Outputs whole = run_copy(folder, c.args, c.keyboard, "");
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long reads = reads_made(folder);
    ASSERT_GE(reads, 4) << "too few reads for one to fail part way";
    // A read well past the first ones, well before the last.
    const Outputs cut = run_copy(folder, c.args, c.keyboard,
                                 "read:" + std::to_string(reads / 2) + ":EIO");
    EXPECT_EQ(cut.status, 2);
    if (c.front == Front::filter) {
      EXPECT_EQ(cut.err, "utmgeo3d: d: Input/output error\n");
      // Whole lines of the run that did not fail, and not all of them.
      EXPECT_FALSE(cut.out.empty());
      EXPECT_LT(cut.out.size(), whole.out.size());
      EXPECT_TRUE(whole.out.starts_with(cut.out)) << "output differs";
      EXPECT_TRUE(cut.out.ends_with("\n"));
      continue;
    }
    // The dialog names the line it could not read; every record before it
    // is in the result file, whole.
    const std::string head = "Data file 'd', line ";
    ASSERT_TRUE(cut.err.starts_with(head)) << cut.err;
    EXPECT_TRUE(cut.err.ends_with(": Input/output error\n")) << cut.err;
    const std::size_t line =
        std::strtoul(cut.err.c_str() + head.size(), nullptr, 10);
    EXPECT_GT(line, 1u);
    EXPECT_LT(line, 12000u);
    EXPECT_TRUE(cut.out.ends_with("\n Data file error\n"));
    EXPECT_EQ(
        result_shape::flaw(cut.result, result_shape::Ending::whole_stations),
        "");
    EXPECT_EQ(result_shape::record_count(cut.result), 3 * (line - 1));
    EXPECT_TRUE(whole.result.starts_with(cut.result)) << "result differs";
  }
}

}  // namespace
}  // namespace reliability
