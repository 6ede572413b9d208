// Files the system lets the program open only part way: a result file that
// may be read but not written, a data file that may be written but not
// read, files that may not be opened at all, and folders given as files.
// Permissions bind only an unprivileged user, so these runs drop to user
// 65534 and need root to start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"

namespace reliability {
namespace {

constexpr const char* kFileMode = "2\nd\nr\n31\nUTM\n1\n";
constexpr uid_t kNobody = 65534;
constexpr std::string_view kOldResult = "an old result line\n";

// Lays down a file that belongs to the unprivileged user.
void lay_down(const std::string& path, std::string_view bytes, mode_t mode) {
  write_file(path, bytes);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

#define SKIP_UNLESS_ROOT()                                                  \
  if (!running_as_root()) {                                                 \
    GTEST_SKIP() << "permissions bind only an unprivileged user, and only " \
                    "root can start the program as one";                    \
  }

TEST(Permissions, ResultFileThatMayOnlyBeReadStopsAtTheFirstRecord) {
  SKIP_UNLESS_ROOT();
  TempFolder folder;
  lay_down(folder / "d", utm_records(2), 0644);
  lay_down(folder / "r", kOldResult, 0444);
  const Finished run = run_to_end(folder.path(), kFileMode, true);
  EXPECT_EQ(exit_status(run.ended), 2);
  EXPECT_TRUE(
      is_error_stop(run.err, 11, "r", "Cannot write to file opened for READ"));
  EXPECT_EQ(read_file(folder / "r"), kOldResult);
  EXPECT_EQ(read_file(folder / "d"), utm_records(2));
}

TEST(Permissions, DataFileThatMayOnlyBeWrittenIsADataFileError) {
  SKIP_UNLESS_ROOT();
  TempFolder folder;
  lay_down(folder / "d", utm_records(2), 0222);
  const Finished run = run_to_end(folder.path(), kFileMode, true);
  EXPECT_EQ(exit_status(run.ended), 2);
  EXPECT_TRUE(run.out.ends_with("\n Data file error\n")) << run.out;
  EXPECT_EQ(run.err,
            data_file_error("d", 1, "Cannot read from file opened for WRITE"));
  EXPECT_EQ(read_file(folder / "d"), utm_records(2));
  EXPECT_EQ(read_file(folder / "r"), "");
}

TEST(Permissions, FilesThatCannotBeOpenedStopTheRun) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char* keyboard;
    mode_t data_mode;
    int unit;
    const char* message;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {kFileMode,             0000, 10,
       "Permission denied trying to open file 'd'",
       "a data file that may be neither read nor written"},
      {"2\nd\nsub/r\n",       0644, 11,
       "Permission denied trying to open file 'sub/r'",
       "a result file in a folder that may not be written"},
      {"2\nsub\n",            0644, 10, "'sub' is a directory",
       "a folder as data file"},
      {"2\nd\nsub\n",         0644, 11, "'sub' is a directory",
       "a folder as result file"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    lay_down(folder / "d", utm_records(1), c.data_mode);
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0755), 0);
    const Finished run = run_to_end(folder.path(), c.keyboard, true);
    EXPECT_EQ(exit_status(run.ended), 2);
    EXPECT_TRUE(is_error_stop(run.err, c.unit, "", c.message));
    EXPECT_FALSE(::access((folder / "sub/r").c_str(), F_OK) == 0);
  }
}

}  // namespace
}  // namespace reliability
