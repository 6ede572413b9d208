#include "convert/zone_text.h"

namespace convert {
namespace {

// The bands from 80 south, 8 degrees each but X, which runs to 84 north.
// I and O are left out, as on the grid, so that they are not read as 1
// and 0.
constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWX";
constexpr double kSouthmost = -80.0;
// The polar bands of UPS: A and B around the south pole, Y and Z around
// the north pole.
constexpr std::string_view kPolarBands = "ABYZ";
constexpr double kNorthmost = 84.0;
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
  if (kPolarBands.find(letter) != std::string_view::npos) {
    if (number != 0) return "a polar band has no UTM zone";
    zone = {0, letter < 'C', letter};
    return nullptr;
  }
  const std::size_t band = kBands.find(letter);
  if (band == std::string_view::npos) return kNotAZone;
  // Bands C to M lie south of the equator.
  zone = {number, band < kBands.find('N'), letter};
  return nullptr;
}

Reason zone_number_fault(const ZoneText& zone) {
  if (zone.number > 60) return "zone outside 1-60";
  if (zone.number == 0 && zone.band != 0 &&
      kPolarBands.find(zone.band) == std::string_view::npos) {
    return "UPS zone 0 takes n, s, A, B, Y or Z";
  }
  return nullptr;
}

bool band_holds(char band, double lat_degrees) {
  // A polar band, with the slack of the UTM band next to it.
  switch (upper(band)) {
    case 'A':
    case 'B':
      return lat_degrees <= kSouthmost + kBandHeight / 2;
    case 'Y':
    case 'Z':
      return lat_degrees >= kNorthmost - kLastBandHeight / 2;
    default:
      break;
  }
  const std::size_t i = kBands.find(upper(band));
  if (i == std::string_view::npos) return false;
  const double south = kSouthmost + kBandHeight * static_cast<double>(i);
  const double height = upper(band) == 'X' ? kLastBandHeight : kBandHeight;
  const double slack = height / 2;
  return lat_degrees >= south - slack && lat_degrees <= south + height + slack;
}

}  // namespace convert
