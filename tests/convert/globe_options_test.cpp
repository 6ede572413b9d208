// The filter's exact method, UPS, standard zones, MGRS, convergence and
// zone-to-zone re-projection, whole runs in process. Expected values are
// GeoConvert's (geographiclib-tools 2.1.2) where the method is exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.h"

namespace {

using convert_test::run_filter;

// Each row is one run whose status and output must match exactly. A refused line does not stop the
// run: it leaves an error line in its place among the results and turns the status to 1, as in the
// row where three polar lines convert and the fourth is refused.
TEST(GlobeOptions, WholeRuns) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    // For MGRS input the coordinates are the centre of the square named: ten digits name a
    // one-metre square, so 97230 and 00510 come out as 297230.500 and 6700510.500. Towards MGRS
    // the digits are cut, not rounded: with one digit each, 97230 and 00510 leave 9 and 0.
    std::string output;
    const char* what;
  };
  // Longitude first, then latitude. By six-degree bands 5.32 east falls in zone 31, as (5.32 +
  // 180) / 6 is 30.9 and zones count from 1; the standard exception for south-western Norway moves
  // it to 32. The same point therefore tells the default zone choice from "nearest".
  const std::string bergen = "5.32 60.39\n";
  // clang-format off
  const Case cases[] = {
      {{"--from", "degrees", "--to", "utm", "--exact", "-p", "6"}, bergen, 0,
       "32n 297230.220210 6700510.175254 0.000000\n",
       "exact, Norway's 32V"},
      {{"--from", "degrees", "--to", "utm", "--zone", "nearest", "--exact", "-p", "6"}, bergen, 0,
       "31n 627860.249218 6697096.931596 0.000000\n",
       "nearest keeps the six-degree band"},
      {{"--from", "degrees", "--to", "utm", "--exact", "-p", "6"}, "0 90\n10 -80.0001\n", 0,
       "0n 2000000.000000 2000000.000000 0.000000\n"
       "0s 2193259.994693 3096031.894363 0.000000\n",
       "UPS beyond UTM, zone 0"},
      {{"--from", "degrees", "--to", "utm"}, "0 90\n10 -80.0001\n", 1,
       "# error: beyond UTM (80 south to 84 north): UPS needs --exact\n"
       "# error: beyond UTM (80 south to 84 north): UPS needs --exact\n",
       "the legacy method names --exact at the poles"},
      {{"--from", "degrees", "--to", "xyz"}, "0 90\n", 0,
       "0.0000 0.0000 6356752.3142\n",
       "no zone needed, no error"},
      {{"--from", "degrees", "--to", "mgrs", "--exact", "-p", "0"}, bergen + "0 90\n", 0,
       "32VKN9723000510 0\n"
       "ZAH0000000000 0\n",
       "MGRS at -p 0: 5 digits"},
      {{"--from", "degrees", "--to", "mgrs", "--exact", "--mgrs-digits", "1"}, bergen, 0,
       "32VKN90 0.0000\n",
       "MGRS digits by name"},
      {{"--from", "mgrs", "--to", "utm", "--exact", "-p", "3"}, "32VKN9723000510\nBBY9325996031 12.5\n", 0,
       "32n 297230.500 6700510.500 0.000\n"
       "0s 2193259.500 3096031.500 12.500\n",
       "MGRS in: the centre of the square"},
      {{"--from", "mgrs", "--to", "utm"}, "BBY9325996031\n", 1,
       "# error: UPS reference needs --exact: BBY9325996031\n",
       "UPS from MGRS without --exact"},
      {{"--from", "utm", "--to", "utm", "--zone", "32n", "--exact", "-p", "3"}, "31n 627860.249218 6697096.931596\n", 0,
       "32n 297230.220 6700510.175 0.000\n",
       "re-projected from 31 into 32"},
      {{"--from", "utm", "--to", "utm", "--zone", "32n", "--exact", "-p", "3"}, "297230.220210 6700510.175254\n", 0,
       "32n 297230.220 6700510.175 0.000\n",
       "a line without a zone is in --zone"},
      {{"--from", "utm", "--to", "degrees", "--exact", "-p", "3"}, "0Z 2000000 2000000\n0y 2000000 2000000\n0A 2000000 2000000\n0A 2000000 3700000\n", 1,
       "180.00000000 90.00000000 0.000\n"
       "180.00000000 90.00000000 0.000\n"
       "0.00000000 -90.00000000 0.000\n"
       "# error: latitude outside the zone's band: 0A\n",
       "UPS lines by polar band, checked against the latitude"},
      {{"--from", "degrees", "--to", "utm", "--zone", "0z", "--exact", "-p", "3"}, "0 89\n", 0,
       "0n 2000000.000 1888973.480 0.000\n",
       "--zone by polar band"},
      {{"--from", "degrees", "--to", "convergence,scale", "--exact", "-p", "8"}, bergen, 0,
       "0.00000000 1.000103855 -3.2005031379840\n",
       "convergence in degrees beside the scale"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the row in a failure message, as the arguments alone are hard to tell apart.
    SCOPED_TRACE(c.what);
    const auto run = run_filter(c.args, {c.input});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
  }
}

// Runs without --exact must pick the exception zones too. By plain six-degree bands, 8.9 east
// would be in zone 32, and 20 and 22 east both in 34; at 78 north they belong to 31, 33 and 35.
// The rows at 40 east and at 64 north give the same zone under either rule and guard against
// stretching the exceptions too far.
TEST(GlobeOptions, LegacyAutoZonesTakeTheExceptions) {
  struct Case {
    std::string input;
    // The trailing blank is part of the expected text, so the zone must end there.
    std::string zone;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {"5.32 60.39\n",  "32n ", "Bergen"},
      {"8.9 78\n",      "31n ", "Svalbard 31X"},
      {"20 78\n",       "33n ", "Svalbard 33X"},
      {"22 78\n",       "35n ", "Svalbard 35X"},
      {"40 78\n",       "37n ", "Svalbard 37X"},
      {"5.32 64\n",     "31n ", "north of Norway's box"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run =
        run_filter({"--from", "degrees", "--to", "utm"}, {c.input});
    EXPECT_EQ(run.status, 0);
    // Only the start of the line is compared, since the zone is the point here and the coordinates
    // are left open.
    EXPECT_EQ(run.output.substr(0, c.zone.size()), c.zone);
  }
}

// These fail as options, with status 2, unlike a bad input line, which gives status 1. Zone 0 is
// refused without --exact, whether written 0n or 0Z. With --exact the letter must still suit the
// number: T is no polar band for zone 0, and Z is no band of zone 31. Convergence can be asked for
// as output but not read as input.
TEST(GlobeOptions, RefusedCombinations) {
  const std::vector<std::vector<std::string>> refused = {
      {"--from", "degrees", "--zone", "0n"},
      {"--from", "degrees", "--zone", "31n", "--exact", "--format", "records"},
      {"--from", "degrees", "--mgrs-digits", "12"},
      {"--from", "convergence"},
      {"--from", "degrees", "--zone", "0T", "--exact"},
      {"--from", "degrees", "--zone", "31Z", "--exact"},
      {"--from", "degrees", "--zone", "0Z"},
  };
  for (const auto& args : refused) {
    // The input is an ordinary pair of degrees, so that it gives no reason of its own for a
    // failure.
    EXPECT_EQ(run_filter(args, {"1 2\n"}).status, 2) << args.back();
  }
}

}  // namespace
