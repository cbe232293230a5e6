// PRAXI912WarpGrid: a 16 x 17 grid of lines whose points wobble on sine
// waves while the whole grid turns about the centre of the screen. The only
// routine that draws after pacing, and that pauses before its set-up.
#include "presentation/PRAXI912WarpGrid.h"

#include "base/SINE.h"
#include "base/WRAP.h"
#include "platform/FPS.h"
#include "presentation/PRAXI912.h"
#include "presentation/PRAXI912Music.h"
#include "vector/OBJ2D.h"

namespace praxi {

OBJ2D* warpGrid = nullptr;
OBJ2D* warpMorph = nullptr;

namespace {

// Segment layout: row r holds segments 32r ... 32r + 15, the horizontal ones
// from point (c, r) to (c + 1, r), the last collapsed onto its start; then
// 32r + 16 + c, the vertical ones from (c, r) down to (c, r + 1). Row 16 has
// only its horizontal segments, 512 ... 527.
constexpr int32_t COLUMNS = 16;     // points per row
constexpr int32_t ROWS = 17;        // rows of points
constexpr int32_t CELL = 16;        // pixels between neighbouring points
constexpr int32_t ROW_STRIDE = 32;  // segments per row of cells
constexpr int32_t SEGMENTS = ROW_STRIDE * (ROWS - 1) + COLUMNS;
constexpr int32_t CENTRE = 128;  // the grid turns about its point (128, 128)

SEG2D* segmentAt(const OBJ2D* obj, int32_t k) { return static_cast<SEG2D*>(LISTGet(obj->segments, k)); }

void setSegment(SEG2D* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  s->p0->x = x0;
  s->p0->y = y0;
  s->p1->x = x1;
  s->p1->y = y1;
}

// Moves p to q's place, keeping p's colour.
void moveTo(VEC2D* p, const VEC2D* q) {
  p->x = q->x;
  p->y = q->y;
}

void addSegment(OBJ2D* obj, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  SEG2D* s = SEG2DNew();
  if (!s) return;
  setSegment(s, x0, y0, x1, y1);
  OBJ2DAddSegment(obj, s);
}

void addRow(OBJ2D* obj, int32_t r) {
  for (int32_t c = 0; c < COLUMNS; ++c) addSegment(obj, CELL * c, CELL * r, CELL * c + CELL, CELL * r);
  SEG2D* last = segmentAt(obj, ROW_STRIDE * r + COLUMNS - 1);
  if (last) moveTo(last->p1, last->p0);
}

void buildGrid() {
  warpGrid = OBJ2DNew();
  if (!warpGrid) return;
  for (int32_t r = 0; r < ROWS - 1; ++r) {
    addRow(warpGrid, r);
    for (int32_t c = 0; c < COLUMNS; ++c) addSegment(warpGrid, CELL * c, CELL * r, CELL * c, CELL * r + CELL);
  }
  addRow(warpGrid, ROWS - 1);
  warpMorph = OBJ2DCopy(warpGrid);
}

bool gridReady() {
  return warpGrid && warpMorph && warpGrid->segments->count == SEGMENTS && warpMorph->segments->count == SEGMENTS;
}

// A table entry shifted down to a wobble of -8 ... 7 pixels.
int32_t wobble(int32_t phase) { return sine(phase) >> 12; }

void setPosition(OBJ2D* obj, int32_t x, int32_t y) {
  obj->position->x = x;
  obj->position->y = y;
}

// Segment k in palette entry (f + k) mod 1536, turned about the centre.
void colourAndDraw(int32_t f) {
  for (int32_t k = 0; k < SEGMENTS; ++k) segmentAt(warpMorph, k)->p0->color = PRAXI912Colour(wrap::add(f, k));
  setPosition(warpMorph, -CENTRE, -CENTRE);
  OBJ2DApplyPosition(warpMorph);
  warpMorph->angle = f & 1023;
  setPosition(warpMorph, CENTRE, CENTRE);
  OBJ2DDraw(warpMorph, canvas);
}

// Back to the undisturbed grid, then every point of row r, column c moved by
// the wobbles at phases 15f (x) and 13f (y) plus 64r + 32c; the rows and
// columns are joined up again through the moved points.
void warp(int32_t f) {
  OBJ2DCopyTo(warpGrid, warpMorph);
  const int32_t fx = wrap::mul(f, 15);
  const int32_t fy = wrap::mul(f, 13);
  for (int32_t r = 0; r < ROWS; ++r) {
    const int32_t row = ROW_STRIDE * r;
    for (int32_t c = 0; c < COLUMNS; ++c) {
      const int32_t phase = 64 * r + 32 * c;
      VEC2D* p = segmentAt(warpMorph, row + c)->p0;
      p->x += wobble(wrap::add(fx, phase));
      p->y += wobble(wrap::add(fy, phase));
    }
    VEC2D* end = segmentAt(warpMorph, row + COLUMNS - 1)->p1;  // column 16's displacement
    end->x += wobble(wrap::add(fx, 64 * r + 32 * COLUMNS));
    end->y += wobble(wrap::add(fy, 64 * r + 32 * COLUMNS));
    for (int32_t c = 0; c < COLUMNS - 1; ++c)
      moveTo(segmentAt(warpMorph, row + c)->p1, segmentAt(warpMorph, row + c + 1)->p0);
  }
  for (int32_t r = 0; r < ROWS - 1; ++r) {
    for (int32_t c = 0; c < COLUMNS; ++c) {
      SEG2D* down = segmentAt(warpMorph, ROW_STRIDE * r + COLUMNS + c);
      moveTo(down->p0, segmentAt(warpMorph, ROW_STRIDE * r + c)->p0);
      moveTo(down->p1, segmentAt(warpMorph, ROW_STRIDE * (r + 1) + c)->p0);
    }
  }
}

// Runs after PRAXI912Pace, so it sees this frame's FPSCount. The morph is
// drawn before it is warped: the very first frame shows the plain grid.
void drawGrid() {
  if (!gridReady()) return;
  colourAndDraw(FPSCount);
  warp(FPSCount);
}

}  // namespace

void PRAXI912WarpGrid() {
  PRAXI912Blank();
  fadeStep = 0x101010u;
  PRAXI912SetMusicPeriod(96);
  if (!warpGrid) buildGrid();
  for (int32_t count = 500; count >= 0; --count) {
    if (PRAXI912Frame(drawGrid)) return;
  }
}

}  // namespace praxi
