// Lines written on the side: the console and result records that a worker
// of a file run writes, kept in the order written with the place of each
// write statement, until the one thread that writes the real units hands
// them over.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "textio/units/where.h"

namespace textio {

struct LoggedRecord {
  std::uint32_t size;
  std::uint32_t stream;  // index into RecordLog::bytes
  Where where;
};

struct RecordLog {
  static constexpr std::uint32_t kConsole = 0;
  static constexpr std::uint32_t kResult = 1;

  // The bytes of each stream's records, one after the other.
  std::array<std::string, 2> bytes;
  std::vector<LoggedRecord> records;

  // Empties the log, keeping its memory for the next chunk.
  void clear() {
    for (std::string& b : bytes) b.clear();
    records.clear();
  }
};

}  // namespace textio
