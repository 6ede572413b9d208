/*
 * Runs the block writers on a dialog state filled in by hand, so layout is tested without any
 * conversion. The console is a file in a scratch folder, handed to Io by descriptor, and the
 * file-mode test also opens a result file there. Each test fills the state, writes its blocks,
 * stops the Io and only then reads the files back by path.
 */
#include "dialog/report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_name.h"

namespace dialog {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string lines(std::initializer_list<std::string> each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

// A file-mode dialog whose console and result file are files of a
// private folder.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp puts the final name into this string in place, so dir_ is copied from it only
    // afterwards.
    std::string dir_template = scratch_name("report_test");
    ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
    dir_ = dir_template;
    console_fd_ =
        ::open((dir_ + "/console").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
    ASSERT_GE(console_fd_, 0);
  }
  void TearDown() override {
    ::close(console_fd_);
    std::system(("rm -rf " + dir_).c_str());
  }

  std::string dir_;
  int console_fd_ = -1;
};

// The state holds grads, and 0.9 turns them into degrees: -37.5 is -33.75, or -33 45 0. The
// console has room for all of it, while a record fills a field that is too narrow with stars: -33
// in two places gives **, but -0 fits and keeps its sign.
TEST_F(ReportTest, GeocentricInputBlocksAndRecordsShowSignsAndOverflows) {
  textio::Io io(STDIN_FILENO, console_fd_, STDERR_FILENO);
  io.open_file(io.result, dir_ + "/out.txt", textio::Io::Create::yes);
  Dialog d{io, State{}};
  d.s.mode = 2;
  d.s.station.assign("ST");
  d.s.lon = -0.5;   // -0.45 degrees: whole degrees shown as -0
  d.s.lat = -37.5;  // -33.75 degrees: too wide for the record's degrees
  d.s.alt = 12000;  // too wide for the records' altitude
  // These values do not belong to the angles above; the writers print the state as it stands.
  d.s.xutm = 500000;
  d.s.yutm = 4000000;
  d.s.x = 4000000;
  d.s.y = 300000;
  d.s.z = 4800000;

  write_geographic_block(d, Source::trd_input);
  write_utm_block(d, Source::trd_input);
  write_geocentric_block(d);
  io.stop_plain();
  // An overflowing field is not an error: the status stays 0.
  ASSERT_EQ(io.exit_status(), 0);

  const std::string b5(5, ' ');
  EXPECT_EQ(slurp(dir_ + "/console"),
            lines({" -- Ellipsoidic coordinates :", " --          Grades :",
                   std::string(11, ' ') + "-0.50000000" + b5 + "-37.50000000" +
                       "   12000.00000000",
                   " --          Degres decim.     :",
                   std::string(11, ' ') + "-0.45000000" + b5 + "-33.75000000" +
                       "   12000.00000000",
                   " --          Degres, Min., Sec.:",
                   std::string(10, ' ') + "-0  27   0.00000",
                   std::string(9, ' ') + "-33  45   0.00000",
                   " -- UTM coordinates : ",
                   std::string(8, ' ') + "500000.0000" + b5 + "4000000.0000" +
                       std::string(7, ' ') + "12000.0000",
                   " -- Tridim coordinates :",
                   std::string(7, ' ') + "4000000.0000" + std::string(6, ' ') +
                       "300000.0000" + b5 + "4800000.0000"}));
  EXPECT_EQ(slurp(dir_ + "/out.txt"),
            lines({"ST      ;DEC;  -0.45000000;-33.75000000;*********",
                   "ST      ;DMS;-0; 27; 0.00000;**; 45; 0.00000",
                   "ST      ;UTM;    500000.0000;  4000000.0000;*********",
                   "ST      ;TRD;   4000000.0000;    300000.0000;   "
                   "4800000.0000"}));
}

TEST_F(ReportTest, KeyboardModeWritesNoRecordsAndUtmInputHeadings) {
  textio::Io io(STDIN_FILENO, console_fd_, STDERR_FILENO);
  Dialog d{io, State{}};
  d.s.mode = 1;
  // Divided by 0.9 to store 2.5 degrees as grads. The quotient is not exact, yet the line must
  // read 2 30 0.00000 and not 2 29 60.00000.
  d.s.lon = 2.5 / 0.9;
  d.s.lat = 45.25 / 0.9;
  d.s.alt = 100;
  write_geographic_block(d, Source::utm_input);
  write_utm_block(d, Source::geo_input);
  io.stop_plain();

  const std::string text = slurp(dir_ + "/console");
  EXPECT_EQ(text.substr(0, text.find("Grades")),
            lines({" -- Coordinates on ellipsoid : ",
                   " --     Longitude     Latitude       Altitude :"}) +
                " --          ");
  EXPECT_NE(text.find(" --          Deg., Min., Sec.:\n"), std::string::npos);
  EXPECT_NE(text.find(std::string(11, ' ') + "2  30   0.00000\n"),
            std::string::npos);
  // The line end straight after the colon matters: for trd_input the same heading has a blank
  // there.
  EXPECT_NE(text.find("\n -- UTM coordinates :\n"), std::string::npos);
  // In mode 1 the writers must not open a result file by themselves.
  EXPECT_FALSE(io.connected(io.result));
}

}  // namespace
}  // namespace dialog
