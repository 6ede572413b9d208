/*
 * Holds the fixed texts of --help and --version and hands them out as views. Nothing is built or
 * copied when they are asked for: both are string literals compiled into the program, and the two
 * functions only return views of them. The options themselves are read and checked in other files,
 * so a change to an option there reaches the help only when the text here is edited too.
 */
#include <string_view>

#include "convert/options.h"

namespace convert {
namespace {

constexpr std::string_view kUsage =
    "Usage: utmgeo3d convert -f FORM [-t FORM,...] [-z ZONE] [--names]\n"
    "                        [--format text|csv|records] [-p N] [--strict]\n"
    "                        [-j N] [-o FILE] [--input text|csv]\n"
    "                        [--columns KEY=COLUMN,...] [--delimiter C]\n"
    "                        [--decimal-comma] [--order lonlat|latlon]\n"
    "                        [--dms-letters] [--line-buffered] [FILE...]\n"
    "\n"
    "Converts one station per line, read from the FILEs in turn or from\n"
    "standard input (none, or \"-\"), with the same computations as the\n"
    "dialog and the same rounding of every value.\n"
    "\n"
    "Forms: utm, grads, degrees, dms, xyz; in --to also scale (the point\n"
    "scale factor). --to defaults to every form but the input's.\n"
    "\n"
    "Input lines: [NAME] c1 c2 [c3] [rest...], fields separated by blanks,\n"
    "tabs or one comma.\n"
    "  utm      [ZONE] easting northing [height]   (ZONE as 31n or 31s)\n"
    "  grads    longitude latitude [height]\n"
    "  degrees  longitude latitude [height]\n"
    "  dms      d m s d m s [height], or [-]D:MM:SS.sss [-]D:MM:SS.sss "
    "[height]\n"
    "  xyz      X Y Z\n"
    "A missing height is 0. The rest fields, written back as typed, begin\n"
    "with a field that is not a number. Blank lines and lines that begin\n"
    "with # are comments. Angles in degrees or dms may also be written\n"
    "45.5N, W2.3, 2d18m30s or 48\u00b051'29.6\"N (one field each);\n"
    "hemisphere letters then decide which is the latitude.\n"
    "\n"
    "Options:\n"
    "  -f, --from FORM   the form of the input lines (required)\n"
    "  -t, --to FORM,... the forms written; their columns come in the\n"
    "                    order of the text output below\n"
    "  -z, --zone ZONE   31n, 31s (any zone 1-60), or a band letter C-X\n"
    "                    (31T north, 31K south): project into that zone\n"
    "                    and hemisphere; auto (the default): the zone of\n"
    "                    each station's longitude. With --from utm: the\n"
    "                    zone of the input, else a zone field on each line\n"
    "  --names           the first field of each line is the station name\n"
    "  --format FORMAT   text (default), csv, or records (the result-file\n"
    "                    records of the dialog's file mode; needs a zone,\n"
    "                    and takes neither --to nor -p)\n"
    "  -p, --precision N decimals of metres (default 4, 0-12); angles get\n"
    "                    N+5, seconds N+1\n"
    "  --strict          stop at the first line that cannot be converted\n"
    "  -j, --jobs N      threads for an input file of more than 256 KB\n"
    "                    (default: one per processor, at most\n"
    "                    UTMGEO3D_THREADS); the output is the same\n"
    "  -o, --output FILE write to FILE, which appears only when the run\n"
    "                    ends with status 0 or 1\n"
    "  --input SYNTAX    text (default), or csv: a header row, then one\n"
    "                    station per row (RFC 4180 quotes, CRLF, a byte\n"
    "                    order mark); columns found by their usual names\n"
    "  --columns LIST    the CSV columns of the station, by header name or\n"
    "                    position from 1: name=Station,lon=Long,lat=Lat,h=3\n"
    "                    (keys name, zone, lon, lat, e, n, x, y, h, z)\n"
    "  --delimiter C     the CSV cell delimiter: one character, or comma\n"
    "                    (the default), semicolon or tab\n"
    "  --decimal-comma   CSV numbers with a decimal comma (2,5)\n"
    "  --order ORDER     lonlat (default) or latlon: which angle comes\n"
    "                    first when no hemisphere letter says\n"
    "  --dms-letters     DMS written 45:30:10.00000N, not signed\n"
    "  --line-buffered   write each output line as soon as its input\n"
    "                    line is read (for a co-process); one thread\n"
    "  -h, --help        this text\n"
    "  --version         the version of the program\n"
    "\n"
    "Words such as forms, formats and zones may be written in any case.\n"
    "\n"
    "Text output: [name] [zone easting northing] [lon_gr lat_gr]\n"
    "[lon_deg lat_deg] [lon_dms lat_dms] [x y z] [h] [k] [rest], one line\n"
    "per input line; a line that cannot be converted becomes\n"
    "\"# error: reason\", and the reason goes to standard error as\n"
    "utmgeo3d: FILE:LINE: reason.\n"
    "\n"
    "Exit status: 0 every line converted, 1 some did not, 2 the run failed\n"
    "(bad options, an input that cannot be read, output that cannot be\n"
    "written).\n";

// The project's version; a test holds it to the one CMake gives the
// program, so the two front ends cannot drift apart.
constexpr std::string_view kVersion =
    "utmgeo3d 1.0.0\n"
    "MIT License, Copyright (c) 2026 utmgeo3d developers\n";

}  // namespace

// The view covers a literal, which lasts as long as the program, so a caller may keep it without a
// copy. Its length was counted up to the first zero byte, so a \0 written into the text would cut
// the help short there. The text ends with its own newline.
std::string_view usage() { return kUsage; }

// Two whole lines come back, each with its newline: the name and the version parted by one blank,
// then the licence. The bare number, 1.0.0, is what follows the blank on the first line.
std::string_view version() { return kVersion; }

}  // namespace convert
