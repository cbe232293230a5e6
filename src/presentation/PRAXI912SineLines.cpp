// PRAXI912SineLines: the sine-line lists of the waves and the curtain.
// Depends on SINELINE, LIST and the palette.
#include "presentation/PRAXI912SineLines.h"

#include "effects/SINELINE.h"
#include "presentation/PRAXI912.h"
#include "sound/SAMPLE.h"
#include "vector/LIST.h"

namespace praxi {

namespace {

// These parts spread their lines over the palette's literal 1536 entries.
constexpr int32_t PALETTE_ENTRIES = 1536;

SINELINE* lineAt(const LIST* lines, int32_t i) { return static_cast<SINELINE*>(LISTGet(lines, i)); }

}  // namespace

LIST* PRAXI912NewSineLines(int32_t count) {
  LIST* lines = LISTNew();
  for (int32_t i = 0; i < count; ++i) LISTPush(lines, SINELINENew());
  return lines;
}

void PRAXI912PrepareSineLines(LIST* lines, void (*shape)(SINELINE*)) {
  if (!lines) return;
  const int32_t count = lines->count;
  for (int32_t i = count - 1; i >= 0; --i) {
    SINELINE* line = lineAt(lines, i);
    if (!line) continue;
    SINELINESetSize(line, W);
    if (shape) shape(line);
    line->color = static_cast<uint32_t>(SAMPLEGet(palette, (i * PALETTE_ENTRIES / count) % PALETTE_ENTRIES));
  }
}

void PRAXI912DrawSineLines(LIST* lines, void (*draw)(const SINELINE*, IMG*, int32_t), int32_t dx) {
  if (!lines) return;
  for (int32_t i = lines->count - 1; i >= 0; --i) {
    SINELINE* line = lineAt(lines, i);
    SINELINEStep(line);
    draw(line, canvas, dx);
  }
}

}  // namespace praxi
