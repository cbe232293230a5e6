// PRAXI912Waves: five sine lines drawn as thin curves with long trails.
#include "presentation/PRAXI912.h"

#include "base/RAND.h"
#include "effects/SINELINE.h"
#include "presentation/PRAXI912SineLines.h"

namespace praxi {

namespace {

LIST* waveLines = nullptr;  // made on the first run; the lines keep their phases across runs

}  // namespace

void PRAXI912Waves() {
  if (!waveLines) waveLines = PRAXI912NewSineLines(5);
  PRAXI912PrepareSineLines(waveLines, nullptr);                    // the random per-point steps stay
  fadeStep = static_cast<uint32_t>((rand() & 7) + 1) * 0x010101u;  // trails of 32 to 255 frames
  // music: no period of its own; it keeps the interlude's 16
  PRAXI912Blank();
  for (int32_t count = 500; count > 0; --count) {
    PRAXI912DrawSineLines(waveLines, SINELINEDrawGraph, 4);  // only the first 64 points fall on screen
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
