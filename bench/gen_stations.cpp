// gen_stations: writes N data records of one input type and angle form to
// standard output, for the whole-run throughput measurements.
//
//   gen_stations JOB N [SEED]
//
// JOB is utm-north, utm-south, geo-grads, geo-degrees, geo-dms or trd. The
// stations lie in and around zone 31 (3 degrees either side of it); the
// same JOB, N and SEED always give the same bytes, on any machine, since
// the numbers come from a 64-bit mixer and are printed with fixed decimals.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::uint64_t kDefaultSeed = 31;
constexpr double kPi = 3.14159265358979323846;
// Only for making plausible geocentric inputs; nothing is checked with it.
constexpr double kSemiMajor = 6378137.0;
constexpr double kEccentricitySquared = 0.00669437999014;

// splitmix64: tiny, fast and fully specified, unlike the standard
// distributions, whose results differ between libraries.
class Mixer {
 public:
  explicit Mixer(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high).
  double uniform(double low, double high) {
    const double unit =
        static_cast<double>(next() >> 11) * 0x1.0p-53;  // 53 random bits
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t state_;
};

enum class Job { utm_north, utm_south, geo_grads, geo_degrees, geo_dms, trd };

struct JobName {
  std::string_view name;
  Job job;
};

constexpr JobName kJobs[] = {
    {"utm-north", Job::utm_north}, {"utm-south", Job::utm_south},
    {"geo-grads", Job::geo_grads}, {"geo-degrees", Job::geo_degrees},
    {"geo-dms", Job::geo_dms},     {"trd", Job::trd},
};

// Station names of 2 to 8 characters.
void station_name(std::uint64_t i, char (&name)[16]) {
  std::snprintf(name, sizeof name, "P%llu",
                static_cast<unsigned long long>(i % 10000000));
}

// Zone 31 runs from 0 to 6 degrees east.
double longitude(Mixer& mix) { return mix.uniform(-3.0, 9.0); }
double latitude(Mixer& mix) { return mix.uniform(-80.0, 84.0); }
double altitude(Mixer& mix) { return mix.uniform(-200.0, 4800.0); }

// An angle in degrees as "d m s", seconds to 4 decimals; a negative angle
// of less than one degree is written "-0 m s".
void print_dms(double degrees) {
  const bool negative = degrees < 0;
  double rest = std::fabs(degrees);
  const int d = static_cast<int>(rest);
  rest = (rest - d) * 60;
  const int m = static_cast<int>(rest);
  const double s = (rest - m) * 60;
  // Seconds that print as 60.0000 would make an odd record; keep below.
  std::printf("%s%d %d %.4f", negative ? "-" : "", d, m,
              s >= 59.99995 ? 59.9999 : s);
}

void write_record(Job job, std::uint64_t i, Mixer& mix) {
  char name[16];
  station_name(i, name);
  switch (job) {
    case Job::utm_north:
    case Job::utm_south: {
      // Eastings a little beyond the zone's edges at the equator.
      const double easting = mix.uniform(100000.0, 900000.0);
      const double northing = job == Job::utm_north
                                  ? mix.uniform(0.0, 9300000.0)
                                  : mix.uniform(1100000.0, 10000000.0);
      std::printf("%s %.3f %.3f %.2f\n", name, easting, northing,
                  altitude(mix));
      return;
    }
    case Job::geo_grads: {
      const double lon = longitude(mix) / 0.9;
      const double lat = latitude(mix) / 0.9;
      std::printf("%.9f %.9f %.3f\n", lon, lat, altitude(mix));
      return;
    }
    case Job::geo_degrees: {
      const double lon = longitude(mix);
      const double lat = latitude(mix);
      std::printf("%.9f %.9f %.3f\n", lon, lat, altitude(mix));
      return;
    }
    case Job::geo_dms: {
      const double lon = longitude(mix);
      const double lat = latitude(mix);
      std::printf("%s ", name);
      print_dms(lon);
      std::printf(" ");
      print_dms(lat);
      std::printf(" %.3f\n", altitude(mix));
      return;
    }
    case Job::trd: {
      const double lon = longitude(mix) * kPi / 180;
      const double lat = latitude(mix) * kPi / 180;
      const double h = altitude(mix);
      const double s = std::sin(lat);
      const double n = kSemiMajor / std::sqrt(1 - kEccentricitySquared * s * s);
      const double x = (n + h) * std::cos(lat) * std::cos(lon);
      const double y = (n + h) * std::cos(lat) * std::sin(lon);
      const double z = (n * (1 - kEccentricitySquared) + h) * s;
      std::printf("%s %.3f %.3f %.3f\n", name, x, y, z);
      return;
    }
  }
}

int usage() {
  std::fputs(
      "usage: gen_stations JOB N [SEED]\n"
      "JOB: utm-north utm-south geo-grads geo-degrees geo-dms trd\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  const JobName* found = nullptr;
  for (const JobName& j : kJobs) {
    if (j.name == argv[1]) found = &j;
  }
  if (found == nullptr) return usage();
  const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t seed =
      argc == 4 ? std::strtoull(argv[3], nullptr, 10) : kDefaultSeed;
  // One stream per job, so that each file stands on its own.
  Mixer mix(seed * 8 + static_cast<std::uint64_t>(found->job));
  for (std::uint64_t i = 0; i < count; ++i) write_record(found->job, i, mix);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
