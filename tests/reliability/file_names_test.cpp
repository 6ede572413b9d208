// File names at the system's limit: a name of the longest path the system
// opens (4095 bytes) is opened whole, and one byte more stops the run before
// anything is opened or created. Paths of "./" steps reach the limit in the
// test's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "reliability/child.h"
#include "reliability/error_stop.h"
#include "result_shape.h"

namespace reliability {
namespace {

// `name` reached through as many "./" steps as make the path `length`
// bytes long.
std::string padded_path(std::string_view name, std::size_t length) {
  std::string path;
  while (path.size() + name.size() + 2 <= length) path += "./";
  if (path.size() + name.size() < length) path += '/';
  path += name;
  return path;
}

std::set<std::string> folder_names(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(FileNames, TheLongestPathIsOpenedWholeAndOneByteMoreIsRefused) {
  struct Case {
    std::string data;
    std::string result;
    int status;
    int unit;                     // of the error stop, 0 for none
    std::set<std::string> names;  // in the folder afterwards
    const char* what;
  };
  const std::string longest = padded_path("d", 4095);
  const std::string too_long = padded_path("d", 4096);
  ASSERT_EQ(longest.size(), 4095u);
  ASSERT_EQ(too_long.size(), 4096u);
  // clang-format off
  const Case cases[] = {
    {longest,                       "r",                   0, 0,  {"d", "r"},   "a data path of 4095 bytes"},
    {longest + std::string(300, ' '), "r",                 0, 0,  {"d", "r"},   "trailing blanks past the limit are dropped"},
    {"d", padded_path("out.txt", 4095),                    0, 0,  {"d", "out.txt"}, "a result path of 4095 bytes"},
    {too_long,                      "r",                   2, 10, {"d"},        "a data path of 4096 bytes"},
    {"d",                           padded_path("r", 4096), 2, 11, {"d"},       "a result path of 4096 bytes"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "d", utm_records(2));
    const Finished run = run_to_end(
        folder.path(), "2\n" + c.data + "\n" + c.result + "\n31\nUTM\n1\n");
    EXPECT_EQ(exit_status(run.ended), c.status);
    EXPECT_EQ(folder_names(folder), c.names);
    if (c.unit == 0) {
      EXPECT_EQ(run.err, "");
      const std::string result = read_file(folder / *c.names.rbegin());
      EXPECT_EQ(result_shape::record_count(result), 6u);
    } else {
      EXPECT_TRUE(is_error_stop(run.err, c.unit, "",
                                "File name too long (4096 bytes; at most "
                                "4095)"));
    }
  }
}

// The data file's path is kept whole for the messages that name it.
TEST(FileNames, ADataFileErrorNamesTheLongestPathWhole) {
  TempFolder folder;
  write_file(folder / "d", utm_record(0) + "PT2 1 abc 3\n");
  const std::string longest = padded_path("d", 4095);
  const Finished run =
      run_to_end(folder.path(), "2\n" + longest + "\nr\n31\nUTM\n1\n");
  EXPECT_EQ(exit_status(run.ended), 2);
  EXPECT_EQ(run.err, data_file_error(longest, 2,
                                     "Bad real number in item 3 of list "
                                     "input"));
}

}  // namespace
}  // namespace reliability
