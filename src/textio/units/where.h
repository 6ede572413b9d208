// The place of a read or write statement in the program's source, for the
// location line of the run-time error stop. Taken at the call site through
// default arguments, like std::source_location, but from builtins that every
// compiler the project builds with has (the fuzzing build's clang included).
#pragma once

namespace textio {

class Where {
 public:
  static constexpr Where current(const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE()) {
    return Where(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr Where(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

}  // namespace textio
