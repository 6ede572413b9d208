// The console report blocks and the result-file records of one station.
// In file mode each block is followed by its record(s) in the result file.
#pragma once

#include "dialog/state.h"

namespace dialog {

// Which conversion the block reports for: the headings differ.
enum class Source { utm_input, geo_input, trd_input };

// Geographic block: grads, decimal degrees (then the DEC record) and
// degrees-minutes-seconds (then the DMS record). Works out londec, latdec
// and the six parts from lon and lat.
void write_geographic_block(Dialog& d, Source source);
// UTM block, then the UTM record.
void write_utm_block(Dialog& d, Source source);
// Geocentric block, then the TRD record.
void write_geocentric_block(Dialog& d);

}  // namespace dialog
