/*
 * Counts the processors in the process's affinity mask and applies the environment setting as an
 * upper limit: with 8 processors, "4" gives 4 and "16" still gives 8.
 */
#include "textio/units/thread_count.h"

#include <sched.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace textio {

unsigned processors_available() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

unsigned thread_count(unsigned processors, const char* setting) {
  if (setting == nullptr) return processors;
  const char* const end = setting + std::strlen(setting);
  unsigned cap = 0;
  const auto [stop, error] = std::from_chars(setting, end, cap);
  // Comparing stop with end turns away trailing text: "4x" parses as 4 but stops before the x, so
  // the setting is ignored.
  if (error != std::errc{} || stop != end || cap == 0) return processors;
  return cap < processors ? cap : processors;
}

unsigned thread_count() {
  return thread_count(processors_available(), std::getenv("UTMGEO3D_THREADS"));
}

}  // namespace textio
