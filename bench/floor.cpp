// floor: the least a file-mode run has to do, as a yardstick for the
// program's throughput. It parses the same data records (std::from_chars),
// and writes, per station, lines of the same lengths as the program's
// console report and result records (std::to_chars in fixed notation,
// right-aligned in the same field widths), through 8192-byte blocks on
// both outputs. No dialog, no geodesy: the numbers it writes are the input
// values, scaled so that they take as many digits as the real results.
//
//   floor JOB DATA RESULT      (console lines on standard output)
//
// JOB is one of gen_stations' jobs; utm-north and utm-south are alike here.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "floor_text.h"

namespace {

// Writes whole blocks of 8192 bytes, as the program's units do.
class Block {
 public:
  explicit Block(int fd) : fd_(fd) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { flush(); }

  void put(const char* data, std::size_t size) {
    if (size > kSize - used_) flush();
    std::memcpy(buf_.data() + used_, data, size);
    used_ += size;
  }
  void flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t n = ::write(fd_, buf_.data() + done, used_ - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 8192;
  int fd_;
  std::size_t used_ = 0;
  std::array<char, kSize> buf_{};
};

// One line under construction.
class Line {
 public:
  Line& text(std::string_view t) {
    std::memcpy(buf_ + n_, t.data(), t.size());
    n_ += t.size();
    return *this;
  }
  Line& blanks(std::size_t count) {
    std::memset(buf_ + n_, ' ', count);
    n_ += count;
    return *this;
  }
  // Fw.d: right-aligned, asterisks when too wide.
  Line& real(double v, std::size_t w, int d) {
    char tmp[64];
    const char* end =
        std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::fixed, d)
            .ptr;
    return field(tmp, static_cast<std::size_t>(end - tmp), w);
  }
  // Iw.
  Line& integer(int v, std::size_t w) {
    char tmp[16];
    const char* end = std::to_chars(tmp, tmp + sizeof tmp, v).ptr;
    return field(tmp, static_cast<std::size_t>(end - tmp), w);
  }
  void end(Block& out) {
    buf_[n_++] = '\n';
    out.put(buf_, n_);
    n_ = 0;
  }

 private:
  Line& field(const char* digits, std::size_t size, std::size_t w) {
    if (size > w) {
      std::memset(buf_ + n_, '*', w);
    } else {
      std::memset(buf_ + n_, ' ', w - size);
      std::memcpy(buf_ + n_ + w - size, digits, size);
    }
    n_ += w;
    return *this;
  }

  char buf_[256];
  std::size_t n_ = 0;
};

using floor_text::Words;

struct Station {
  char name[8];
  double a, b, c;  // the three coordinates as read
};

void read_name(Words& words, Station& s) {
  const std::string_view w = words.word();
  const std::size_t n = w.size() < 8 ? w.size() : 8;
  std::memcpy(s.name, w.data(), n);
  std::memset(s.name + n, ' ', 8 - n);
}

constexpr std::string_view kUtmHeading = " -- UTM coordinates :";

// Geographic block and its DEC and DMS records, 9 lines (8 without the
// column headings) and 2 records; angles stand in scaled from `s`.
void geographic(const Station& s, bool column_headings, Block& out,
                Block& res) {
  Line l;
  const double lon = s.a * 1e-5;
  const double lat = s.b * 1e-5;
  l.text(column_headings ? " -- Coordinates on ellipsoid : "
                         : " -- Ellipsoidic coordinates :")
      .end(out);
  if (column_headings) {
    l.text(" --     Longitude     Latitude       Altitude :").end(out);
  }
  l.text(" --          Grades :").end(out);
  l.blanks(5).real(lon, 17, 8).real(lat, 17, 8).real(s.c, 17, 8).end(out);
  l.text(" --          Degres decim.     :").end(out);
  l.blanks(5).real(lon, 17, 8).real(lat, 17, 8).real(s.c, 17, 8).end(out);
  l.text({s.name, 8}).text(";DEC;").real(lon, 13, 8).text(";");
  l.real(lat, 12, 8).text(";").real(s.c, 9, 4).end(res);
  l.text(column_headings ? " --          Deg., Min., Sec.:"
                         : " --          Degres, Min., Sec.:")
      .end(out);
  const int d = static_cast<int>(lon);
  const int m = static_cast<int>(lat);
  l.blanks(9).integer(d, 3).blanks(2).integer(m, 2).blanks(1);
  l.real(s.c * 1e-2, 9, 5).end(out);
  l.blanks(9).integer(m, 3).blanks(2).integer(d, 2).blanks(1);
  l.real(s.c * 1e-2, 9, 5).end(out);
  l.text({s.name, 8}).text(";DMS;").integer(d, 2).text(";").integer(m, 3);
  l.text(";").real(s.c * 1e-2, 8, 5).text(";").integer(m, 2).text(";");
  l.integer(d, 3).text(";").real(s.c * 1e-2, 8, 5).end(res);
}

// A block of three metres (5X,3(F14.4,3X)) after its heading.
void metres(std::string_view heading, const Station& s, Block& out) {
  Line l;
  l.text(heading).end(out);
  l.blanks(5).real(s.a, 14, 4).blanks(3).real(s.b, 14, 4).blanks(3);
  l.real(s.c, 14, 4).end(out);
}

void utm_record(const Station& s, Block& res) {
  Line l;
  l.text({s.name, 8}).text(";UTM;").real(s.a, 15, 4).text(";");
  l.real(s.b, 14, 4).text(";").real(s.c, 9, 4).end(res);
}

void trd_record(const Station& s, Block& res) {
  Line l;
  l.text({s.name, 8}).text(";TRD;").real(s.a, 15, 4).text(";");
  l.real(s.b, 15, 4).text(";").real(s.c, 15, 4).end(res);
}

enum class Job { utm, geo_grads, geo_degrees, geo_dms, trd };

struct JobName {
  std::string_view name;
  Job job;
};

constexpr JobName kJobs[] = {
    {"utm-north", Job::utm},       {"utm-south", Job::utm},
    {"geo-grads", Job::geo_grads}, {"geo-degrees", Job::geo_degrees},
    {"geo-dms", Job::geo_dms},     {"trd", Job::trd},
};

Station parse(Job job, std::string_view line) {
  Station s{};
  Words words(line);
  if (job == Job::utm || job == Job::trd) read_name(words, s);
  if (job == Job::geo_dms) {
    read_name(words, s);
    const int lod = words.integer();
    const int lom = words.integer();
    const double los = words.real();
    const int lad = words.integer();
    const int lam = words.integer();
    const double las = words.real();
    // Stand-ins of the size of eastings and northings.
    s.a = (lod + lom + los) * 1e5;
    s.b = (lad + lam + las) * 1e5;
    s.c = words.real();
    return s;
  }
  s.a = words.real();
  s.b = words.real();
  s.c = words.real();
  if (job == Job::geo_grads || job == Job::geo_degrees) {
    std::memset(s.name, ' ', 8);
    s.a *= 1e5;
    s.b *= 1e5;
  }
  return s;
}

void convert(Job job, const Station& s, Block& out, Block& res) {
  switch (job) {
    case Job::utm:
      geographic(s, true, out, res);
      metres(" -- Tridim coordinates :", s, out);
      trd_record(s, res);
      return;
    case Job::geo_grads:
    case Job::geo_degrees:
    case Job::geo_dms:
      metres(kUtmHeading, s, out);
      utm_record(s, res);
      metres(" -- Tridim coordinates :", s, out);
      trd_record(s, res);
      return;
    case Job::trd:
      geographic(s, false, out, res);
      metres(" -- UTM coordinates : ", s, out);
      utm_record(s, res);
      return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const JobName* found = nullptr;
  for (const JobName& j : kJobs) {
    if (j.name == argv[1]) found = &j;
  }
  if (found == nullptr) return 2;
  const int data = ::open(argv[2], O_RDONLY);
  const int result = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (data < 0 || result < 0) return 2;
  {
    floor_text::Lines records(data);
    Block out(1);
    Block res(result);
    std::string_view line;
    while (records.next(line)) {
      convert(found->job, parse(found->job, line), out, res);
    }
  }
  ::close(data);
  return ::close(result) == 0 ? 0 : 1;
}
