// Geographic lines with their angles written as field books write them, or
// latitude first, read through the whole filter: each must give the bits
// of the same station typed as plain longitude-first numbers, and the
// refusals must name their reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::run_filter;

// Each row runs the filter twice, on the written line and on the plain one, and compares the
// outputs. No expected coordinates are stored, so a row shows that both readings agree, not that
// the conversion is right.
TEST(WrittenAngles, GiveTheStationTypedPlainly) {
  struct Case {
    const char* from;
    // Goes to the written run alone, and letters outrank it: 2.5E 45.25N under latlon still has
    // longitude 2.5.
    const char* order;
    const char* written;
    // Same unit as the written line, longitude first, with the hemisphere turned into a sign:
    // 33.5S 70.5W becomes -70.5 -33.5.
    const char* plain;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"degrees", "lonlat", "45.25N 2.5E 100",            "2.5 45.25 100",       "letters after, latitude first"},
      {"degrees", "lonlat", "E2.5 N45.25 100",            "2.5 45.25 100",       "letters before"},
      {"degrees", "lonlat", "2.9999999 45.25S",           "2.9999999 -45.25",    "a decimal kept whole, south"},
      {"degrees", "lonlat", "33.5S 70.5W 12.5",           "-70.5 -33.5 12.5",    "south and west"},
      {"degrees", "latlon", "45.25 2.5 100",              "2.5 45.25 100",       "latitude first by the option"},
      {"degrees", "latlon", "2.5E 45.25N",                "2.5 45.25",           "letters win over the option"},
      {"degrees", "lonlat", "2\u00b030'E 45\u00b015'N",   "2.5 45.25",           "degree and minute marks in degrees input"},
      {"dms",     "lonlat", "2\u00b030'0\"E 45\u00b015'0\"N 100", "2 30 0 45 15 0 100", "marks"},
      {"dms",     "lonlat", "2\u00b018\u203230\u2033E 48\u00b051\u203229.6\u2033N", "2 18 30 48 51 29.6", "primes"},
      {"dms",     "lonlat", "2d18m30sE 48d51m29.6sN",     "2 18 30 48 51 29.6",  "d m s letters"},
      {"dms",     "lonlat", "2:18:30W 48:51:29.6S",       "-2:18:30 -48:51:29.6", "colons with letters"},
      {"dms",     "latlon", "48 51 29.6 2 18 30",         "2 18 30 48 51 29.6",  "three fields, latitude first"},
      {"dms",     "latlon", "-0:30:00 2:18:30",           "2:18:30 -0:30:00",    "colons, latitude first, -0 kept"},
      {"grads",   "latlon", "50 5 10",                    "5 50 10",             "grads latitude first"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> to = {"--to", "utm,degrees,dms", "-p", "6"};
    std::vector<std::string> written = {"--from", c.from, "--order", c.order};
    // No --order here, so this run rests on longitude first being the filter's default.
    std::vector<std::string> plain = {"--from", c.from};
    written.insert(written.end(), to.begin(), to.end());
    plain.insert(plain.end(), to.begin(), to.end());
    const auto w = run_filter(written, {std::string(c.written) + "\n"});
    const auto p = run_filter(plain, {std::string(c.plain) + "\n"});
    // Two runs that both failed could print equal text, so both must end with 0 for the equality
    // below to mean anything.
    EXPECT_EQ(p.status, 0) << p.output;
    EXPECT_EQ(w.status, 0);
    // Compared as text, so a different last digit or a lost minus sign, as in -0:30:00, makes the
    // row fail.
    EXPECT_EQ(w.output, p.output);
  }
}

TEST(WrittenAngles, RefusalsNameTheirReason) {
  struct Case {
    const char* from;
    const char* order;
    const char* line;
    // The whole output, so nothing may be printed beside the error. The field quoted is the one at
    // fault, as typed: in 45N 2N the first is accepted and 2N is blamed. With a field lacking none
    // is quoted, and the text follows --order.
    const char* output;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"degrees", "lonlat", "45N 2N",           "# error: two latitudes (N, S): 2N\n",          "same axis twice"},
      {"degrees", "lonlat", "2E 3W",            "# error: two longitudes (E, W): 3W\n",         "two longitudes"},
      {"degrees", "lonlat", "-45N 2E",          "# error: a sign and a hemisphere letter: -45N\n", "a sign and a letter"},
      {"degrees", "lonlat", "2E 95N",           "# error: latitude beyond 90 degrees: 95N\n",   "range checked after letters"},
      {"dms",     "lonlat", "2:61:00E 45:00:00N", "# error: minutes outside 0-60: 2:61:00E\n",  "minutes checked"},
      {"degrees", "lonlat", "2.5 45.25x",       "# error: not a number: 45.25x\n",              "an old refusal keeps its reason"},
      {"degrees", "latlon", "45.25",            "# error: expected LATITUDE LONGITUDE\n",      "the order the option asks for"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r =
        run_filter({"--from", c.from, "--order", c.order, "--to", "utm"},
                   {std::string(c.line) + "\n"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, c.output);
  }
}

// A sign becomes a letter and then a sign again: -70.5 is written as 70:30:00.00000W, half a
// degree being 30 minutes, and comes back as -70.500000000.
TEST(WrittenAngles, DmsLettersReadBack) {
  // 45:15:00.00000N style, from the worked station PT1 at 2.5, 45.25.
  const auto out = run_filter(
      {"--from", "degrees", "--names", "--to", "dms", "--dms-letters"},
      {"PT1 2.5 45.25\nPT2 -70.5 -33.5\n"});
  EXPECT_EQ(out.output,
            "PT1 2:30:00.00000E 45:15:00.00000N 0.0000\n"
            "PT2 70:30:00.00000W 33:30:00.00000S 0.0000\n");
  // The first run's output goes in unchanged, names and heights included, so the writer may print
  // nothing here that the reader refuses.
  const auto back =
      run_filter({"--from", "dms", "--names", "--to", "degrees"}, {out.output});
  EXPECT_EQ(back.output,
            "PT1 2.500000000 45.250000000 0.0000\n"
            "PT2 -70.500000000 -33.500000000 0.0000\n");
}

}  // namespace
