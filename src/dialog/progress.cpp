/*
 * Counts converted stations in batches and looks at the clock only when a batch is used up, where
 * it decides whether to redraw the progress line. Until start() supplies a line, a look only keeps
 * the count. The total is counted_ plus the used part of the batch, so a change of batch must
 * first move that part into counted_.
 */
#include "dialog/progress.h"

#include <string>
#include <utility>

namespace dialog {

void Progress::start(textio::StatusLine& line, DataOffset offset,
                     std::uint64_t data_size) {
  if (line_ != nullptr) return;
  line_ = &line;
  data_offset_ = std::move(offset);
  data_size_ = data_size;
  // The next station looks at once, to start the clock.
  counted_ += batch_ - countdown_;
  // Must follow the sum above, which needs the old batch: with 4096 started and 4000 left, 96
  // stations move into counted_.
  batch_ = 1;
  countdown_ = 1;
}

void Progress::look() {
  counted_ += batch_;
  batch_ = kStationsPerLook;
  countdown_ = kStationsPerLook;
  if (line_ == nullptr) return;
  const Clock::time_point now = now_();
  if (!clock_started_) {
    clock_started_ = true;
    started_ = now;
    // The station that starts the clock is already in counted_, so the rate leaves it out.
    stations_at_start_ = counted_;
    return;
  }
  if (now - started_ < kQuietStart) return;
  if (line_->shown() && now - last_shown_ < kRefresh) return;
  show(now);
}

void Progress::show(Clock::time_point now) {
  // look() calls this only once kQuietStart has passed, so `seconds` is at least 1 and can divide.
  const double seconds = std::chrono::duration<double>(now - started_).count();
  const auto rate = static_cast<std::uint64_t>(
      static_cast<double>(counted_ - stations_at_start_) / seconds);
  std::string text = std::to_string(counted_) + " stations, ";
  if (data_size_ > 0) {
    const double share = 100.0 * static_cast<double>(data_offset_()) /
                         static_cast<double>(data_size_);
    const auto percent = static_cast<unsigned>(share < 100.0 ? share : 100.0);
    text += std::to_string(percent) + "% of the data file, ";
  }
  text += std::to_string(rate) + " stations/s";
  line_->show(text);
  last_shown_ = now;
}

}  // namespace dialog
