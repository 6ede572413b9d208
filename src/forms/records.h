// The layouts of the result-file records: the dialog's file mode writes
// them, and the filter's records format writes the same bytes with them.
#pragma once

#include "textio/fields/layout.h"

namespace forms {

inline constexpr textio::Layout kDecRecord{"(2a,f13.8,a1,f12.8,a1,f9.4)"};
inline constexpr textio::Layout kDmsRecord{"(2a,2(a1,I2,a1,I3,a1,F8.5))"};
inline constexpr textio::Layout kUtmRecord{"(2a,F15.4,a,F14.4,a,F9.4)"};
inline constexpr textio::Layout kTrdRecord{"(2a,3(a,F15.4))"};

}  // namespace forms
