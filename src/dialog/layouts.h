// The layouts of every line the dialog writes with fixed-width fields. They
// live together so that the tests and fuzz targets that hold the line
// builders against their references reach each one the program uses.
#pragma once

#include "forms/records.h"
#include "textio/io.h"

namespace dialog {

// Report blocks on the console.
inline constexpr textio::Layout kAngles{"(5X,3F17.8)"};
inline constexpr textio::Layout kDms{"(9X,I3,2x,I2,1x,F9.5)"};
inline constexpr textio::Layout kMetres{"(5X,3(F14.4,3X))"};
// The continuation prompt.
inline constexpr textio::Layout kText{"(a)"};
// Result-file records, shared with the filter's records format.
using forms::kDecRecord;
using forms::kDmsRecord;
using forms::kTrdRecord;
using forms::kUtmRecord;

}  // namespace dialog
