// The dialog's file run in process on 2, 3, 7 and 16 threads, whatever the
// processors of the machine, against the run on one thread: pieces of a
// few bytes and of some twenty records meet records that keep values of
// the one before (null values, slashes, records over two lines), names cut
// short, fields of asterisks and a bad record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dialog_run.h"

namespace {

// 3000 UTM records; with `bad_at` below 3000, that one is bad.
std::string data_file(std::size_t bad_at) {
  std::string text;
  for (std::size_t i = 0; i < 3000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "P%07zu 7%05zu.5 5%06zu.25 100\n", i,
                  i % 100000, i % 1000000);
    std::string record = line;
    if (i % 7 == 0) record.replace(record.find(' '), 1, ",,");
    if (i % 149 == 0) record.replace(record.rfind(' '), 4, " /");
    if (i % 203 == 0) record[record.find(' ')] = '\n';
    if (i % 301 == 0) record.insert(0, "LONG");
    if (i % 401 == 0) record.replace(record.rfind(' '), 4, " 123456");
    if (i == bad_at) record[record.find(' ') + 2] = 'x';
    text += record;
  }
  return text;
}

TEST(DialogThreads, FileRunIsTheSameOnEveryThreadCount) {
  const dialog_run::Setup file_mode{"2\nd\nr\n", true, true, false};
  for (const std::size_t bad_at : {std::size_t{3000}, std::size_t{2345}}) {
    SCOPED_TRACE(bad_at < 3000 ? "a bad record" : "every record good");
    const std::string data = data_file(bad_at);
    const dialog_run::Input input{file_mode, "31\nUTM\n1\n", data};
    const dialog_run::Run one = dialog_run::run(input, {1, 1, 0});
    EXPECT_EQ(one.status, bad_at < 3000 ? 2 : 0);
    EXPECT_NE(one.result.find("******"), std::string::npos);
    for (const std::uint64_t chunk_bytes : {5u, 700u}) {
      for (const unsigned threads : {2u, 3u, 7u, 16u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " +
                     std::to_string(chunk_bytes) + " bytes");
        const dialog_run::Run many =
            dialog_run::run(input, {threads, chunk_bytes, 0});
        EXPECT_EQ(many.status, one.status);
        EXPECT_TRUE(many.console == one.console) << "standard output differs";
        EXPECT_EQ(many.errors, one.errors);
        EXPECT_TRUE(many.result == one.result) << "the result file differs";
        EXPECT_TRUE(many.descriptors_closed);
      }
    }
  }
}

}  // namespace
