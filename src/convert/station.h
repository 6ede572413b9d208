// One station of an input line: read from its fields in the input form,
// then carried into the forms the output asks for, through the same
// geodetic routines and angle forms as the dialog's.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/line_fields.h"
#include "convert/numbers.h"
#include "convert/options.h"
#include "forms/angles.h"

namespace convert {

// Why a line was not converted: a fixed reason and, when one field is to
// blame, that field as typed.
struct LineError {
  Reason what = nullptr;
  std::string_view field;

  explicit operator bool() const { return what != nullptr; }
};

struct Station {
  std::string_view name;  // empty without --names
  std::string_view rest;  // the rest fields as typed
  // Geographic: grads, and the height (ellipsoidal for xyz input).
  double lon = 0.0;
  double lat = 0.0;
  double alt = 0.0;
  // The longitude in degrees that picks the zone under --zone auto: as
  // typed where the input is in degrees, so that a zone edge typed exactly
  // falls in the zone east of it.
  double zone_lon = 0.0;
  // UTM: the zone with its hemisphere, easting and northing.
  std::int32_t zone = 0;
  bool south = false;
  // The band letter of the zone field (31T), checked against the
  // latitude once it is known; 0 for none.
  char band = 0;
  std::string_view zone_field;
  double xutm = 0.0;
  double yutm = 0.0;
  double k = 0.0;
  // Geocentric.
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  // Degrees, and degrees, minutes and seconds, from the grads.
  double londec = 0.0;
  double latdec = 0.0;
  forms::DmsParts dlon{};
  forms::DmsParts dlat{};
};

// Reads the station of a line that is not a comment.
LineError read_station(const Options& o, const LineFields& fields, Station& s);

// Works out every form the output needs, as the dialog would for the same
// input form and zone. A result that is not finite is refused.
LineError solve_station(const Options& o, Station& s);

// The zone whose central meridian is nearest to a longitude in degrees;
// an edge belongs to the zone east of it.
std::int32_t standard_zone(double lon_degrees);

}  // namespace convert
