// What a file run took on trust from its data file, told in a few lines on
// standard error when the run ends, for the person at the terminal: how
// many stations were converted, and where to look for the slips that the
// reading rules let through without a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/io.h"

namespace dialog {

class RunSummary {
 public:
  // Counts what one data record took on trust.
  void note_record(const textio::ReadNotes& notes) {
    if (notes.any()) [[unlikely]] {
      note_slips(notes);
    }
  }
  // Counts station number `station` (from 0), one of whose result records
  // has a field of asterisks; once per station. `io` has just read the
  // station's record from the data file.
  void note_asterisks(std::uint64_t station, const textio::Io& io);

  // Adds what `chunk` counted over a piece of the data file converted on
  // its own (a worker's), whose lines were numbered from 1 where the piece
  // begins, after `lines_before` lines of the file.
  void add(const RunSummary& chunk, std::uint64_t lines_before);

  // The summary: lines joined by line feeds, the last without one.
  std::string text(std::uint64_t stations, std::string_view data,
                   std::string_view result) const;

 private:
  struct Notice {
    std::uint64_t count = 0;
    std::uint64_t first_line = 0;
    void add(std::uint64_t line) {
      if (count++ == 0) first_line = line;
    }
    void add(const Notice& chunk, std::uint64_t lines_before) {
      if (chunk.count == 0) return;
      if (count == 0) first_line = chunk.first_line + lines_before;
      count += chunk.count;
    }
  };
  void note_slips(const textio::ReadNotes& notes);

  Notice ran_on_;
  Notice kept_;
  Notice cut_;
  Notice asterisks_;
  // One past the station last counted for asterisks.
  std::uint64_t asterisk_station_ = 0;
};

}  // namespace dialog
