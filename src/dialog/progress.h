// The progress line of a long file-mode run: how many stations have been
// converted, how much of the data file has been read, and how many
// stations a second, shown on standard error once the run has taken a
// second, for a user whose console report goes to a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "textio/io.h"

namespace dialog {

class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  // Stations between two looks at the clock: at about a million stations
  // a second, a look every few milliseconds, and no system call per
  // station.
  static constexpr std::uint32_t kStationsPerLook = 4096;
  static constexpr Clock::duration kQuietStart = std::chrono::seconds(1);
  static constexpr Clock::duration kRefresh = std::chrono::milliseconds(250);

  // `now` tells the time; tests give their own clock.
  explicit Progress(Now now = &Clock::now) : now_(now) {}

  // How many bytes of the data file have been read.
  using DataOffset = std::function<std::uint64_t()>;

  // Shows the line on `line` from now on, for the data file of which
  // `offset` tells the bytes read, of `data_size` bytes (0 when not
  // known). The clock starts at the next station, so that answers awaited
  // before it do not count. Only the first call counts.
  void start(textio::StatusLine& line, DataOffset offset,
             std::uint64_t data_size);

  // Counts one station converted. Costs a decrement, except once in
  // kStationsPerLook stations.
  void station_converted() {
    if (--countdown_ == 0) [[unlikely]]
      look();
  }
  // Stations converted so far.
  std::uint64_t stations() const { return counted_ + batch_ - countdown_; }

 private:
  void look();
  void show(Clock::time_point now);

  Now now_;
  textio::StatusLine* line_ = nullptr;
  DataOffset data_offset_;
  std::uint64_t data_size_ = 0;
  // Stations converted up to the last look, and the count the countdown
  // started from since.
  std::uint64_t counted_ = 0;
  std::uint32_t batch_ = kStationsPerLook;
  std::uint32_t countdown_ = kStationsPerLook;
  bool clock_started_ = false;
  Clock::time_point started_{};
  std::uint64_t stations_at_start_ = 0;
  Clock::time_point last_shown_{};
};

}  // namespace dialog
