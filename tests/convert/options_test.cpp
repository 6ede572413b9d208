/*
 * Checks how command-line arguments turn into settings. parse_options() returns a variant: Options
 * when the arguments are accepted, or an int status when they are refused. The tests ask for the
 * alternative they expect through std::get_if, which gives nullptr if the variant holds the other
 * one, and then look inside. Tables cover spellings and defaults first, then combinations of
 * options that are accepted or refused as a whole.
 */
#include "convert/options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <variant>
#include <vector>

namespace convert {
namespace {

TEST(ParseOptions, ShortOptionsAndWordsInAnyCase) {
  // Rows without -t show the default output: UTM for degrees, degrees for UTM, and both for DMS.
  struct Case {
    std::vector<std::string_view> args;
    Form from;
    bool to_utm;
    bool to_degrees;
    Format format;
    bool automatic;
    std::int32_t zone;
    bool south;
    // Stays 0 unless -z ends in a band letter; an n is read as the hemisphere, so "31N" sets no
    // band.
    char band;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{"-f", "degrees", "-t", "utm"},          Form::degrees, true,  false, Format::text, true,  0,  false, 0,   "short from and to"},
      {{"-fdegrees", "-tutm"},                  Form::degrees, true,  false, Format::text, true,  0,  false, 0,   "values joined to short options"},
      {{"--from=UTM", "--to=Degrees"},          Form::utm,     false, true,  Format::text, true,  0,  false, 0,   "forms in any case"},
      {{"-f", "dms", "--format", "CSV"},        Form::dms,     true,  true,  Format::csv,  true,  0,  false, 0,   "format in any case, --to by default"},
      {{"-f", "degrees", "-z", "AUTO"},         Form::degrees, true,  false, Format::text, true,  0,  false, 0,   "auto in upper case"},
      {{"-f", "degrees", "-z", "31N"},          Form::degrees, true,  false, Format::text, false, 31, false, 0,   "hemisphere in upper case"},
      {{"-f", "degrees", "-z", "31t"},          Form::degrees, true,  false, Format::text, false, 31, false, 'T', "band letter"},
      {{"-f", "degrees", "-z", "19K"},          Form::degrees, true,  false, Format::text, false, 19, true,  'K', "southern band"},
      {{"-f", "utm", "-z", "31n", "--format", "Records"}, Form::utm, false, true, Format::records, false, 31, false, 0, "records with a zone"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed parsed = parse_options(c.args);
    const Options* o = std::get_if<Options>(&parsed);
    // Stops the test on a refusal, since the checks below dereference o; o points into parsed,
    // which must outlive them.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->from, c.from);
    EXPECT_EQ(o->to.has(Form::utm), c.to_utm);
    EXPECT_EQ(o->to.has(Form::degrees), c.to_degrees);
    EXPECT_EQ(o->format, c.format);
    EXPECT_EQ(o->zone.automatic, c.automatic);
    EXPECT_EQ(o->zone.number, c.zone);
    // With a band letter the hemisphere follows from the band: "19K" is south, as bands C to M
    // are, and "31t" is north.
    EXPECT_EQ(o->zone.south, c.south);
    EXPECT_EQ(o->zone.band, c.band);
  }
}

TEST(ParseOptions, OtherShortOptions) {
  // The values arrive as text: "2" and "3" are stored as numbers, while the name after -o is kept
  // as typed.
  const Parsed parsed =
      parse_options({"-f", "xyz", "-p", "2", "-j", "3", "-o", "out.txt"});
  const Options* o = std::get_if<Options>(&parsed);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->precision, 2);
  EXPECT_EQ(o->jobs, 3U);
  EXPECT_EQ(o->output, "out.txt");
}

// Options that would be taken and do nothing together are refused
// (status 2), beside their working counterparts.
TEST(ParseOptions, OptionsThatDoNothingTogether) {
  // A row is judged as a combination: --dms-letters is accepted with -t dms but refused with -f
  // dms alone, because that writes UTM and degrees and leaves no DMS text to put letters on.
  struct Case {
    std::vector<std::string_view> args;
    bool taken;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {{"-f", "degrees", "-t", "dms", "--dms-letters"},             true,  "letters on DMS output"},
      {{"-f", "degrees", "-t", "utm", "--dms-letters"},             false, "letters with no DMS written"},
      {{"-f", "dms", "--dms-letters"},                              false, "DMS input writes no DMS by default"},
      {{"-f", "utm", "-z", "31n", "--format", "records", "--dms-letters"}, false, "records keep their own DMS"},
      {{"-f", "utm", "-z", "31n", "--format", "records", "-t", "xyz"}, false, "records with --to"},
      {{"-f", "utm", "--order", "latlon"},                          false, "an order for input without angles"},
      {{"-f", "degrees", "--order", "latlon"},                      true,  "an order for angles"},
      {{"-f", "degrees", "--decimal-comma"},                        false, "a decimal comma without CSV input"},
      {{"-f", "degrees", "--input", "csv", "--decimal-comma"},      false, "a decimal comma between comma cells"},
      {{"-f", "degrees", "--input", "csv", "--delimiter", ";", "--decimal-comma"}, true, "a decimal comma between semicolons"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed parsed = parse_options(c.args);
    if (c.taken) {
      EXPECT_NE(std::get_if<Options>(&parsed), nullptr);
    } else {
      // A null pointer here means the options were accepted after all, so the test stops before
      // reading the status.
      const int* status = std::get_if<int>(&parsed);
      ASSERT_NE(status, nullptr);
      EXPECT_EQ(*status, 2);
    }
  }
}

// The program's --version and the filter's come from two places; this
// holds them to the version CMake gives the project.
TEST(ParseOptions, VersionIsTheProjectsVersion) {
  // Compares the first line alone; if version() held no line feed, find() would give npos and the
  // whole text would be compared. UTMGEO3D_VERSION has to be a string literal, since it is joined
  // to the literal before it.
  EXPECT_EQ(version().substr(0, version().find('\n')),
            std::string_view("utmgeo3d " UTMGEO3D_VERSION));
}

}  // namespace
}  // namespace convert
