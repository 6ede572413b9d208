/*
 * Tallies the slips of a run in four notices, each a count with the line of its first case, and
 * words them for the closing summary. Notices grow record by record, or by merging the tally of a
 * piece converted apart. Pieces must be added in file order, because the first one with a case
 * fixes the line reported.
 */
#include "dialog/summary.h"

namespace dialog {
namespace {

// "1 record ran", "3 records ran": the count with the noun and verb that
// agree with it.
std::string counted(std::uint64_t count, std::string_view one,
                    std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string where(std::uint64_t count, std::uint64_t line) {
  return (count == 1 ? ", at line " : ", first at line ") +
         std::to_string(line);
}

}  // namespace

void RunSummary::note_slips(const textio::ReadNotes& notes) {
  // Each note is the line of its slip, with 0 for none, so one record can add to several notices.
  if (notes.ran_on != 0) ran_on_.add(notes.ran_on);
  if (notes.kept != 0) kept_.add(notes.kept);
  if (notes.cut != 0) cut_.add(notes.cut);
}

void RunSummary::note_asterisks(std::uint64_t station, const textio::Io& io) {
  if (asterisk_station_ == station + 1) return;
  asterisk_station_ = station + 1;
  // The record was read to the end of its last line.
  asterisks_.add(asterisks_.count == 0 ? io.data_line_of_last_taken() : 0);
}

void RunSummary::add(const RunSummary& chunk, std::uint64_t lines_before) {
  ran_on_.add(chunk.ran_on_, lines_before);
  kept_.add(chunk.kept_, lines_before);
  cut_.add(chunk.cut_, lines_before);
  asterisks_.add(chunk.asterisks_, lines_before);
}

std::string RunSummary::text(std::uint64_t stations, std::string_view data,
                             std::string_view result) const {
  std::string text = counted(stations, "station", "stations") +
                     " converted from '" + std::string(data) + "' into '" +
                     std::string(result) + "'";
  struct Line {
    const Notice& notice;
    std::string_view one;
    std::string_view many;
  };
  const Line lines[] = {
      {ran_on_, "record ran over more than one line",
       "records ran over more than one line"},
      {kept_, "record kept a value of the station before",
       "records kept a value of the station before"},
      {cut_, "station name was cut to 8 characters",
       "station names were cut to 8 characters"},
      {asterisks_, "station has a field of asterisks in the result file",
       "stations have a field of asterisks in the result file"},
  };
  std::string notices;
  for (const Line& line : lines) {
    if (line.notice.count == 0) continue;
    notices += "\n  " + counted(line.notice.count, line.one, line.many) +
               where(line.notice.count, line.notice.first_line);
  }
  // The heading is added only when some notice has a count; otherwise the text is the single line
  // on stations.
  if (!notices.empty()) {
    text += "\nCheck in '" + std::string(data) +
            "' (see man utmgeo3d, Data file):" + notices;
  }
  return text;
}

}  // namespace dialog
