// A status line on a terminal: one line rewritten in place while a long
// run goes on, and erased before anything else is written to the same
// terminal, which then shows what it would have shown without it.
#pragma once

#include <string_view>

namespace textio {

class StatusLine {
 public:
  // The line goes to `fd`, standard error in the program.
  explicit StatusLine(int fd) : fd_(fd) {}
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;
  ~StatusLine();

  // Whether `fd` is a terminal, the only place the line may be shown.
  bool on_terminal() const;
  // Rewrites the line: a carriage return, `text` (cut to the terminal's
  // width, so that it never wraps), and an erase to the end of the line.
  void show(std::string_view text);
  // Erases a line that is shown: a carriage return and an erase to the end
  // of the line, leaving the cursor where the line began. Nothing is
  // written when no line is shown.
  void erase();
  bool shown() const { return shown_; }

 private:
  int fd_;
  bool shown_ = false;
};

// Erases the status line shown in this process, if any, without allocating:
// for the last words of a process that runs out of memory.
void erase_shown_status_line();

}  // namespace textio
