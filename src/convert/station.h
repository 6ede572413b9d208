// One station of an input line: read from its fields in the input form,
// then carried into the forms the output asks for, through the same
// geodetic routines and angle forms as the dialog's.
#pragma once

#include <array>
#include <cstddef>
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

// Room for the longest MGRS reference, 27 bytes.
inline constexpr std::size_t kMgrsRoom = 32;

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
  // The latitude in degrees, as typed where the input is in degrees, for
  // the bands of the standard zone.
  double zone_lat = 0.0;
  // UTM (UPS for zone 0): the zone with its hemisphere, easting and
  // northing, the point scale factor and the meridian convergence in
  // degrees.
  std::int32_t zone = 0;
  bool south = false;
  // The band letter of the zone field (31T), checked against the
  // latitude once it is known; 0 for none.
  char band = 0;
  std::string_view zone_field;
  double xutm = 0.0;
  double yutm = 0.0;
  double k = 0.0;
  double gamma = 0.0;
  // A UTM line that carried its own zone under a --zone: projected again
  // into the zone of the options.
  bool reproject = false;
  // The MGRS reference, when one is written.
  std::array<char, kMgrsRoom> mgrs{};
  std::size_t mgrs_size = 0;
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

// The zone a station is projected into under the options, from its
// degrees (zone_lon, zone_lat); a reason when the method has none for it.
LineError choose_zone(const Options& o, Station& s);

// The MGRS reference of the station's zone, easting and northing, into
// `s.mgrs`.
LineError write_mgrs(const Options& o, Station& s);

// The degrees, minutes and seconds of `londec` and `latdec`, when the
// output shows them.
void split_dms(const Options& o, Station& s);

// The last of solving, for either method: every value finite, the band
// letter given suits the latitude, and the MGRS reference when asked for.
LineError finish_station(const Options& o, Station& s);

// With --exact: every form the output needs, from GeographicLib.
LineError solve_exact(const Options& o, Station& s);

}  // namespace convert
