// CSV input through the whole filter: spreadsheet habits read, the cells
// outside the station kept, the refusals per row with their reason, and
// the filter's own CSV output read back to the same stations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::run_filter;

// The worked station PT1 at 2.5, 45.25 in zone 31.
constexpr const char* kPt1 = "31n 460764.1033 5010844.4264";

TEST(CsvInput, ReadsSpreadsheetRows) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string output;
    const char* what;
  };
  const std::string pt1 = kPt1;
  const Case cases[] = {
      {{},
       "\xef\xbb\xbfStation,Long,Lat,Alt\r\nPT1,2.5,45.25,100\r\n",
       0,
       "PT1 " + pt1 + " 100.0000\n",
       "byte order mark, CRLF, usual names"},
      {{},
       "name,lon,lat,h,notes,\nPT1,2.5,45.25,,\"dome, north\",\n",
       0,
       "PT1 " + pt1 + " 0.0000 dome, north\n",
       "empty height, quoted note, empty trailing column"},
      {{},
       "id,x,y\n\"PT \"\"1\"\"\",2.5,45.25\n,,\nPT1,2.5,45.25\n",
       0,
       "PT \"1\" " + pt1 + " 0.0000\n\nPT1 " + pt1 + " 0.0000\n",
       "doubled quotes in a name, a blank row kept as a blank line"},
      {{"--delimiter", ";", "--decimal-comma"},
       "Punkt;Rechts;Hoch;Breite;Laenge\nA;1;2;45,25;2,5\n",
       1,
       "",
       "no usable header: refused at line 1"},
      {{"--delimiter", ";", "--decimal-comma", "--columns",
        "name=Punkt,lon=Laenge,lat=4"},
       "Punkt;Rechts;Hoch;Breite;Laenge\nA;1;2;45,25;2,5\n",
       0,
       "A " + pt1 + " 0.0000 1 2\n",
       "columns by name and position, decimal commas, others kept"},
      {{"--delimiter", "tab"},
       "lat\tlon\n45.25\t2.5\n",
       0,
       pt1 + " 0.0000\n",
       "tabs, latitude column first"},
      {{"--order", "latlon"},
       "name,lat,lon\nA,45.25,2.5\nB,2.5E,45.25N\n",
       0,
       "A " + pt1 + " 0.0000\nB " + pt1 + " 0.0000\n",
       "--order latlon does not overrule the header's names"},
      {{},
       "name,lon,lat,h\nA,2.5\nB,2.5,45.25,7,1\nC,\"2.5,45.25\nD,x,45\n"
       "E,2.5,45.25,x100\n",
       1,
       "# error: no value in column: lat\n"
       "# error: more cells than the header has columns\n"
       "# error: a quote not closed on its line\n"
       "# error: not a number: x\n"
       "# error: not a number: x100\n",
       "refusals per row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--input", "csv", "-f",
                                     "degrees", "-t",  "utm"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = run_filter(args, {c.input});
    // A header that cannot be read is the run's failure, status 2.
    EXPECT_EQ(r.status, c.status == 1 && c.output.empty() ? 2 : c.status);
    EXPECT_EQ(r.output, c.output);
  }
}

TEST(CsvInput, KeepsOtherColumnsInCsvOutput) {
  const auto r = run_filter(
      {"--input", "csv", "-f", "degrees", "-t", "utm", "--format", "csv"},
      {"Station,Code,Long,Lat,Notes\nPT1,7,2.5,45.25,\"a \"\"b\"\"\"\n"
       "PT2,8,x,45,\n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output,
            "name,zone,easting,northing,h,Code,Notes,error\r\n"
            "PT1,31n,460764.1033,5010844.4264,0.0000,7,\"a \"\"b\"\"\",\r\n"
            "PT2,,,,,,,not a number: x\r\n");
}

// Our CSV output of every form reads back with --input csv to the same
// stations: written again in that form, the same bytes as the text output
// of the stations it came from.
TEST(CsvInput, CsvOutputReadsBack) {
  const std::string stations =
      "PT1 2.5 45.25 100 pillar\nPT2 -70.5 -33.5 12.5\n"
      "P3 5.999999 0.00001 0\n";
  for (const char* form : {"utm", "grads", "degrees", "dms", "xyz", "mgrs"}) {
    SCOPED_TRACE(form);
    const std::vector<std::string> to = {"--names", "-t", form, "-p", "8"};
    std::vector<std::string> as_csv = {"-f", "degrees", "--format", "csv"};
    as_csv.insert(as_csv.end(), to.begin(), to.end());
    const auto csv = run_filter(as_csv, {stations});
    ASSERT_EQ(csv.status, 0);
    std::vector<std::string> back = {"--input", "csv", "-f", form};
    back.insert(back.end(), to.begin(), to.end());
    std::vector<std::string> direct = {"-f", "degrees"};
    direct.insert(direct.end(), to.begin(), to.end());
    const auto read_back = run_filter(back, {csv.output});
    EXPECT_EQ(read_back.status, 0);
    EXPECT_EQ(read_back.output, run_filter(direct, {stations}).output);
  }
}

}  // namespace
