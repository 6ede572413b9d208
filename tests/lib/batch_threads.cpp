// The batch on threads started the tests' way, through the library's
// static build (its internals are hidden from the shared one): chunks of
// 64 stations, so that a few thousand keep seven threads busy, and thread
// starts refused from the first or a later one. Every row must give the
// bits and the refusal count of the batch on the calling thread alone.
#include "lib/batch_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "lib/batch_columns.h"

namespace utmgeo3d {
namespace {

// The start that the fake refuses, and every one after it (0: none); how
// many starts the batch asked for. Only the calling thread starts threads.
unsigned refuse_from = 0;
unsigned starts_asked = 0;

int start_or_refuse(pthread_t* thread, void* (*entry)(void*), void* arg) {
  ++starts_asked;
  if (refuse_from != 0 && starts_asked >= refuse_from) return EAGAIN;
  return ::pthread_create(thread, nullptr, entry, arg);
}

TEST(BatchThreads, SameBitsOnAnyThreadsThatStart) {
  struct Case {
    unsigned threads;
    unsigned refuse_from;
    unsigned starts_asked;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {2, 0, 1, "two threads"},
      {7, 0, 6, "seven threads, whatever the processors"},
      {2, 1, 1, "two threads, the helper refused: the caller alone"},
      {7, 1, 1, "no helper starts: the caller alone"},
      {7, 3, 3, "the third start refused: two helpers and the caller"},
  };
  // clang-format on
  const std::size_t n = 20000;
  const std::vector<double> ll = batch_test::pairs(n);
  const double height = 321.5;
  const BatchIn in{{ll.data(), 2}, {ll.data() + 1, 2}, {&height, 0}, {}, {}};
  // The exact method and the standard zones: GeographicLib and UPS on
  // every thread, and the stations past the pole refused.
  const Converter c(Method::exact, {ZoneRule::standard});
  const lib::BatchThreads alone{1, 64, &pipeline::start_plain};
  batch_test::Results serial(n);
  ASSERT_EQ(lib::run_batch(c, Input::degrees, in, serial.columns(), n, alone),
            n / 1000);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    refuse_from = k.refuse_from;
    starts_asked = 0;
    batch_test::Results r(n);
    EXPECT_EQ(lib::run_batch(c, Input::degrees, in, r.columns(), n,
                             {k.threads, 64, &start_or_refuse}),
              n / 1000);
    EXPECT_EQ(starts_asked, k.starts_asked);
    EXPECT_TRUE(r == serial) << "a column differs from the serial batch";
  }
}

}  // namespace
}  // namespace utmgeo3d
