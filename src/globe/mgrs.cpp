// GeographicLib refuses a position or a text by throwing; this file is the
// one place that catches, so that what reaches the filter is an outcome.
#include "globe/mgrs.h"

#include <GeographicLib/MGRS.hpp>
#include <cmath>
#include <exception>

namespace globe {
namespace {

// The longest reference: a two-digit zone, three letters and 2 x 11
// digits, with room for blanks a reader may not have trimmed. A longer
// text is refused before it is copied.
constexpr std::size_t kLongestText = 32;

}  // namespace

MgrsOutcome to_mgrs(const Zone& zone, double easting, double northing,
                    double lat, std::int32_t digits, std::string& text) {
  if (digits < 0 || digits > kMgrsMostDigits) return MgrsOutcome::not_mgrs;
  // The library letters a position that is not finite "INVALID".
  if (!std::isfinite(easting) || !std::isfinite(northing)) {
    return MgrsOutcome::outside_grid;
  }
  try {
    GeographicLib::MGRS::Forward(zone.number, !zone.south, easting, northing,
                                 lat, digits, text);
  } catch (const std::exception&) {
    return MgrsOutcome::outside_grid;
  }
  return MgrsOutcome::ok;
}

MgrsOutcome from_mgrs(std::string_view text, Zone& zone, double& easting,
                      double& northing, std::int32_t& digits) {
  if (text.empty() || text.size() > kLongestText) return MgrsOutcome::not_mgrs;
  int number = 0;
  bool north = true;
  int prec = 0;
  // The library reads a std::string: one per thread, kept from line to
  // line, so that a reference longer than the short-string room is not a
  // new allocation each time.
  thread_local std::string copy;
  copy.assign(text);
  try {
    GeographicLib::MGRS::Reverse(copy, number, north, easting, northing, prec);
  } catch (const std::exception&) {
    return MgrsOutcome::not_mgrs;
  }
  // A grid zone alone ("31U", prec -1) names no square.
  if (prec < 0) return MgrsOutcome::not_mgrs;
  zone.number = number;
  zone.south = !north;
  digits = prec;
  return MgrsOutcome::ok;
}

}  // namespace globe
