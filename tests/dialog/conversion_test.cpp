// Whole conversions run in process, compared with each other where the
// same station is entered in two forms.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "dialog/control.h"

namespace dialog {
namespace {

std::string read_all(FILE* file) {
  std::string text;
  ::rewind(file);
  char buffer[4096];
  std::size_t n = 0;
  while ((n = ::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  return text;
}

// Runs the keyboard dialog on `answers`; returns standard output.
std::string run_keyboard(const std::string& answers, int& status) {
  FILE* in = ::tmpfile();
  FILE* out = ::tmpfile();
  FILE* err = ::tmpfile();
  ::fwrite(answers.data(), 1, answers.size(), in);
  ::fflush(in);
  ::rewind(in);
  {
    textio::Io io(::fileno(in), ::fileno(out), ::fileno(err));
    status = run_dialog(io);
  }
  std::string text = read_all(out);
  ::fclose(in);
  ::fclose(out);
  ::fclose(err);
  return text;
}

// The UTM and geocentric lines of a geographic conversion.
std::string results(const std::string& transcript) {
  return transcript.substr(transcript.find(" -- UTM coordinates :"));
}

TEST(Conversion, DegreesTypedAsMinusZeroMakeANegativeAngle) {
  int status = -1;
  const std::string dms =
      run_keyboard("1\n31\nGEO\nP\n3\n-0 30 0\n-0,30,0\n0\n0\n", status);
  EXPECT_EQ(status, 0);
  const std::string decimal =
      run_keyboard("1\n31\nGEO\nP\n2\n-0.5 -0.5 0\n0\n", status);
  EXPECT_EQ(status, 0);
  const std::string positive =
      run_keyboard("1\n31\nGEO\nP\n3\n0 30 0\n0 30 0\n0\n0\n", status);
  EXPECT_EQ(results(dms), results(decimal));
  EXPECT_NE(results(dms), results(positive));
}

TEST(Conversion, GradsAndDecimalDegreesAgreeWhereTheyAreTheSameAngle) {
  int status = -1;
  // 45 degrees are exactly 50 grads.
  const std::string grads =
      run_keyboard("1\n31\nGEO\nP\n1\n5 50 100\n0\n", status);
  EXPECT_EQ(status, 0);
  const std::string decimal =
      run_keyboard("1\n31\nGEO\nP\n2\n4.5 45 100\n0\n", status);
  EXPECT_EQ(results(grads), results(decimal));
  // The worked point of the projection and of the geocentric conversion.
  EXPECT_EQ(results(grads),
            " -- UTM coordinates :\n"
            "        618222.9659     4984044.7983         100.0000\n"
            " -- Tridim coordinates :\n"
            "       4503735.1465      354451.6431     4487419.1195\n"
            " End: 0 - Other conversion: 1 \n");
}

}  // namespace
}  // namespace dialog
