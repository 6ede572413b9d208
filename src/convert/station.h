// One station of an input line: read from its fields in the input form,
// then carried into the forms the output asks for by the library's steps,
// the same pure routines and angle forms as the dialog's.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "convert/line_fields.h"
#include "convert/numbers.h"
#include "convert/options.h"
#include "utmgeo3d/converter.h"
#include "utmgeo3d/types.h"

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
  // Every form: the input form as read (geographic in grads, the height
  // ellipsoidal for xyz input; UTM with its zone, or UPS in zone 0), the
  // others as the library's steps fill them in. The convergence is in
  // degrees.
  utmgeo3d::Station coords;
  // The longitude in degrees that picks the zone under --zone auto: as
  // typed where the input is in degrees, so that a zone edge typed exactly
  // falls in the zone east of it.
  double zone_lon = 0.0;
  // The latitude in degrees, as typed where the input is in degrees, for
  // the bands of the standard zone and the MGRS letters.
  double zone_lat = 0.0;
  // The band letter of the zone field (31T), checked against the
  // latitude once it is known; 0 for none.
  char band = 0;
  std::string_view zone_field;
  // A UTM line that carried its own zone under a --zone: projected again
  // into the zone of the options.
  bool reproject = false;
  // The MGRS reference, when one is written.
  std::array<char, kMgrsRoom> mgrs{};
  std::size_t mgrs_size = 0;
};

// Reads the station of a line that is not a comment.
LineError read_station(const Options& o, const LineFields& fields, Station& s);

// The library's method, zone rule and forms for the options.
utmgeo3d::Converter converter_of(const Options& o);

// Works out every form the output needs, as the dialog would for the same
// input form and zone, and the MGRS reference when asked for; `c` is
// converter_of(o). A result that is not finite is refused, and a band
// letter that does not suit the latitude.
LineError solve_station(const Options& o, const utmgeo3d::Converter& c,
                        Station& s);
inline LineError solve_station(const Options& o, Station& s) {
  return solve_station(o, converter_of(o), s);
}

}  // namespace convert
