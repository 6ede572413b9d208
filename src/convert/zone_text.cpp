#include "convert/zone_text.h"

namespace convert {
namespace {

// The bands from 80 south, 8 degrees each but X, which runs to 84 north.
// I and O are left out, as on the grid, so that they are not read as 1
// and 0.
constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWX";
constexpr double kSouthmost = -80.0;
constexpr double kBandHeight = 8.0;
constexpr double kLastBandHeight = 12.0;
// The wording of the hemisphere-only days, which scripts may look for.
constexpr Reason kNotAZone = "not a zone (31n, 31s)";

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Reason read_zone_text(std::string_view field, ZoneText& zone) {
  if (field.size() < 2 || field.size() > 3 || !is_digit(field[0])) {
    return kNotAZone;
  }
  std::int32_t number = 0;
  for (const char c : field.substr(0, field.size() - 1)) {
    if (!is_digit(c)) return kNotAZone;
    number = number * 10 + (c - '0');
  }
  const char letter = upper(field.back());
  if (letter == 'N' || letter == 'S') {
    zone = {number, letter == 'S', 0};
    return nullptr;
  }
  const std::size_t band = kBands.find(letter);
  if (band == std::string_view::npos) {
    const bool polar =
        letter == 'A' || letter == 'B' || letter == 'Y' || letter == 'Z';
    return polar ? "a polar band has no UTM zone" : kNotAZone;
  }
  // Bands C to M lie south of the equator.
  zone = {number, band < kBands.find('N'), letter};
  return nullptr;
}

bool band_holds(char band, double lat_degrees) {
  const std::size_t i = kBands.find(upper(band));
  if (i == std::string_view::npos) return false;
  const double south = kSouthmost + kBandHeight * static_cast<double>(i);
  const double height = upper(band) == 'X' ? kLastBandHeight : kBandHeight;
  const double slack = height / 2;
  return lat_degrees >= south - slack && lat_degrees <= south + height + slack;
}

}  // namespace convert
