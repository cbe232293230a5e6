// PRAXI912Benchmark: random palette-coloured lines whose number adapts to
// the machine: ten more each frame while the measured rate keeps up with
// the target, ten fewer (never below 0) while it falls behind.
#include "presentation/PRAXI912Benchmark.h"

#include "base/RAND.h"
#include "effects/LSPIRAL.h"
#include "imaging/IMG.h"
#include "platform/FPS.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"
#include "vector/LFONT.h"

namespace praxi {

int32_t lineCount = 0;

namespace {

LSPIRAL* spirals[2] = {nullptr, nullptr};  // prepared every run, never drawn

// lineCount + 1 lines; the line colours slide one palette entry back per
// frame as n counts down. Both ends lie inside, so every line is drawn.
void drawLines(int32_t n) {
  for (int32_t i = lineCount; i >= 0; --i) {
    const uint32_t colour = PRAXI912Colour(n + (rand() & 255));
    const int32_t y1 = rand() % H;
    const int32_t x1 = rand() % W;
    const int32_t y0 = rand() % H;
    const int32_t x0 = rand() % W;
    IMGLine(canvas, x0, y0, x1, y1, colour);
  }
}

void adapt() {
  if (FPSRate < FPSTarget) {
    lineCount = lineCount > 10 ? lineCount - 10 : 0;
  } else {
    lineCount += 10;
  }
}

// In white, with the scale (1, 1) and angle 0 the letters left font16 in;
// the count shown is the one after this frame's adaptation.
void drawCaptions() {
  if (!font16) return;
  LFONTSetColor(font16, 0xFFFFFFu);
  font16->pen->x = 0;
  font16->pen->y = 32;
  LFONTDrawString(font16, "Lines Benchmark\n");
  font16->pen->x = 0;
  font16->pen->y = H - 64;
  LFONTDrawString(font16, "Lines Per Frame:\n");
  font16->pen->x = 16;
  font16->pen->y = H - 48;
  LFONTDrawNumber(font16, static_cast<uint32_t>(lineCount));
}

}  // namespace

void PRAXI912Benchmark() {
  // The spirals only advance the random sequence by the numbers they draw.
  if (!spirals[0]) {
    spirals[0] = LSPIRALNew();
    spirals[1] = LSPIRALNew();
  }
  LSPIRALRandomize(spirals[0]);
  LSPIRALRandomize(spirals[1]);
  fadeStep = static_cast<uint32_t>((rand() & 63) + 64) * 0x010101u;  // grey 0x404040 ... 0x7F7F7F
  PRAXI912SetMusicPeriod(224);
  PRAXI912Blank();
  for (int32_t n = 750; n > 0; --n) {
    drawLines(n);
    adapt();
    drawCaptions();
    if (PRAXI912Frame(nullptr)) return;
  }
}

}  // namespace praxi
