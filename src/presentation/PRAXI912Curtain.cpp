// PRAXI912Curtain: five to seven slowly rolling sine curves, each filled
// downwards with a half-transparent curtain of its colour.
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"

#include "base/RAND.h"
#include "effects/SINELINE.h"
#include "presentation/PRAXI912SineLines.h"

namespace praxi {

namespace {

LIST* curtainLines = nullptr;  // 5, 6 or 7 lines, counted once on the first run

// Fixed per-point steps: across the screen the three waves run through 3/4,
// 1 and 5/4 periods, so the curves roll smoothly.
void curtainShape(SINELINE* line) {
  constexpr int32_t steps[3][2] = {{2, 3}, {3, 4}, {4, 5}};
  for (int w = 0; w < 3; ++w) {
    line->step[w][0] = steps[w][0];
    line->step[w][1] = steps[w][1];
  }
  line->width = W;
  line->height = H;
}

}  // namespace

void PRAXI912Curtain() {
  if (!curtainLines) curtainLines = PRAXI912NewSineLines(rand() % 3 + 5);
  PRAXI912PrepareSineLines(curtainLines, curtainShape);
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(256);
  PRAXI912Blank();
  for (int32_t count = 500; count > 0; --count) {
    PRAXI912DrawSineLines(curtainLines, SINELINEDrawFilled, 1);
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
