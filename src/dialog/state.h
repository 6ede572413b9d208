// The dialog state: one set of variables for the whole run, shared by the
// three conversions and never reset between them.
#pragma once

#include <cstdint>

#include "dialog/progress.h"
#include "dialog/summary.h"
#include "textio/io.h"

namespace dialog {

struct State {
  std::int32_t mode = 0;  // 1 keyboard, 2 file
  // File names as typed: whole, up to the longest path the system opens.
  textio::WholeLine datname;
  textio::WholeLine resname;
  double zonelon = 0.0;
  textio::FixedText<3> intype;
  // Hemisphere of UTM input: 1 north, -1 south, 0 not known yet. Only the
  // hemisphere prompt sets it.
  std::int32_t hemi = 0;
  // Sign of the latitude of the last station entered in degrees, minutes
  // and seconds (0 before any); UTM input falls back on it while no
  // hemisphere has been answered.
  std::int32_t dms_hemi = 0;
  std::int32_t angfmt = 0;  // 1 grads, 2 decimal degrees, 3 DMS, 0 not asked
  std::int32_t more = 0;
  textio::FixedText<8> station;
  double xutm = 0.0;
  double yutm = 0.0;
  double alt = 0.0;
  double lon = 0.0;
  double lat = 0.0;
  double londec = 0.0;
  double latdec = 0.0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  // Degrees, minutes, seconds shown; the minus flags mark a negative angle
  // whose whole degrees are 0.
  std::int32_t dlon = 0;
  std::int32_t mlon = 0;
  double slon = 0.0;
  bool dlon_minus = false;
  std::int32_t dlat = 0;
  std::int32_t mlat = 0;
  double slat = 0.0;
  bool dlat_minus = false;
  // Degrees, minutes, seconds entered; the minus flags record a typed "-0".
  std::int32_t lodeg = 0;
  std::int32_t lomin = 0;
  double losec = 0.0;
  bool lodeg_minus = false;
  std::int32_t ladeg = 0;
  std::int32_t lamin = 0;
  double lasec = 0.0;
  bool ladeg_minus = false;
};

// How a file run is spread over threads (file_run.h).
struct FileRunPlan {
  unsigned threads = 1;  // 1: the serial run alone
  // The least bytes of whole lines a piece of the data file takes.
  std::uint64_t chunk_bytes = 1;
  // A data file with fewer bytes left after its first record stays on the
  // serial path: its run would be over before threads paid for themselves.
  std::uint64_t least_bytes = 0;
};

// Everything a step of the dialog works on.
struct Dialog {
  textio::Io& io;
  State s;
  Progress progress{};
  RunSummary summary{};
  FileRunPlan plan{};
  // Whether the file run has been offered to convert_in_chunks.
  bool chunks_offered = false;

  bool file_mode() const { return s.mode == 2; }
};

}  // namespace dialog
