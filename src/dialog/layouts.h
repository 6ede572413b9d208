// The layouts of every line the dialog writes with fixed-width fields. They
// live together so that the tests and fuzz targets that hold the line
// builders against their references reach each one the program uses.
#pragma once

#include "textio/io.h"

namespace dialog {

// Report blocks on the console.
inline constexpr textio::Layout kAngles{"(5X,3F17.8)"};
inline constexpr textio::Layout kDms{"(9X,I3,2x,I2,1x,F9.5)"};
inline constexpr textio::Layout kMetres{"(5X,3(F14.4,3X))"};
// The continuation prompt.
inline constexpr textio::Layout kText{"(a)"};
// Result-file records.
inline constexpr textio::Layout kDecRecord{"(2a,f13.8,a1,f12.8,a1,f9.4)"};
inline constexpr textio::Layout kDmsRecord{"(2a,2(a1,I2,a1,I3,a1,F8.5))"};
inline constexpr textio::Layout kUtmRecord{"(2a,F15.4,a,F14.4,a,F9.4)"};
inline constexpr textio::Layout kTrdRecord{"(2a,3(a,F15.4))"};

}  // namespace dialog
