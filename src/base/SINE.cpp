// SINE: the table is built by the compiler; see SINE.h.
#include "base/SINE.h"

namespace praxi {
static_assert(SINE_TABLE[0] == 0 && SINE_TABLE[255] == 32766 && SINE_TABLE[256] == 32766);
static_assert(SINE_TABLE[129] == 23312 && SINE_TABLE[183] == 29535 && SINE_TABLE[511] == 0);
}  // namespace praxi
