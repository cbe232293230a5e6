// LFRAME: a line whose end points circle the border of a frame.
// Depends on SEG2D and VEC2D (the line and headings) and the shared generator.
#include "effects/LFRAME.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t LFRAMEDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT LFRAME_IDENT = {"LFRAME", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (LFRAMEDebug) std::fputs("LFRAME error\n", stdout);
}

// A randomiser's new pair. The old one is left alone: copies, and callers
// who kept the pointers, may still hold it.
void replaceSegments(LFRAME* f, SEG2D* line, SEG2D* heading) {
  f->line = line;
  f->heading = heading;
}

// Two new segments for a randomiser; false (nothing made) when out of memory.
bool makeSegments(SEG2D** line, SEG2D** heading) {
  *line = SEG2DNew();
  *heading = SEG2DNew();
  if (*line && *heading) return true;
  SEG2DFree(line);
  SEG2DFree(heading);
  return false;
}

// ---- Random values, in the order the callers draw them
int32_t randomSign() { return 2 * (rand() & 1) - 1; }
uint32_t randomColour() { return static_cast<uint32_t>(rand()) & 0xFFFFFF; }
int32_t randomSpeed() { return (rand() & 7) + 4; }

void set(VEC2D* v, int32_t x, int32_t y) {
  v->x = x;
  v->y = y;
}

bool sizeUsable(const LFRAME* f) {
  if (f && f->width > 0 && f->height > 0) return true;
  report();
  return false;
}

enum class Layout { Edge, Corner };

// Both end points on the frame border, by one random side.
void randomizeOnBorder(LFRAME* f, Layout layout) {
  if (!sizeUsable(f)) return;
  SEG2D *line, *heading;
  if (!makeSegments(&line, &heading)) {
    report();
    return;
  }
  VEC2D *a = line->p0, *b = line->p1, *ha = heading->p0, *hb = heading->p1;
  const int32_t w = f->width, h = f->height;
  a->color = randomColour();
  b->color = randomColour();
  const int32_t side = rand() % 3;
  // Coordinates are drawn p0 first, then p1, then the common sign.
  if (layout == Layout::Edge) {
    if (side == 1) {  // top edge
      set(a, rand() % w, 0);
      set(b, rand() % w, 0);
      const int32_t s = randomSign();
      set(ha, s, 0);
      set(hb, s, 0);
    } else {  // left (0) or right (2) edge
      const int32_t x = side == 0 ? 0 : w - 1;
      set(a, x, rand() % h);
      set(b, x, rand() % h);
      const int32_t s = randomSign();
      set(ha, 0, s);
      set(hb, 0, s);
    }
  } else {
    if (side == 0) {  // left and top
      set(a, 0, rand() % h);
      set(b, rand() % w, 0);
      const int32_t s = randomSign();
      set(ha, 0, s);
      set(hb, -s, 0);
    } else if (side == 1) {  // top and right
      set(a, rand() % w, 0);
      set(b, w - 1, rand() % h);
      const int32_t s = randomSign();
      set(ha, s, 0);
      set(hb, 0, s);
    } else {  // right and bottom
      set(a, w - 1, rand() % h);
      set(b, rand() % w, h - 1);
      const int32_t s = randomSign();
      set(ha, 0, s);
      set(hb, -s, 0);
    }
  }
  f->speed = randomSpeed();
  replaceSegments(f, line, heading);
}

// One end point moved by k along (u, v); leaving the frame puts it back on
// the edge and turns it onto the next edge, keeping its sense around the frame.
void moveEndPoint(VEC2D* p, VEC2D* d, int32_t w, int32_t h, int32_t k) {
  int32_t x = p->x, y = p->y, u = d->x, v = d->y;
  x = wrap::add(x, wrap::mul(u, k));
  if (x < 0) {
    v = p->y == 0 ? wrap::neg(u) : u;
    x = 0;
    u = 0;
  } else if (x >= w) {
    v = p->y == 0 ? u : wrap::neg(u);
    x = w - 1;
    u = 0;
  }
  y = wrap::add(y, wrap::mul(v, k));
  if (y < 0) {
    u = x == 0 ? wrap::neg(v) : v;
    y = 0;
    v = 0;
  } else if (y >= h) {
    u = x == 0 ? v : wrap::neg(v);
    y = h - 1;
    v = 0;
  }
  set(p, x, y);
  set(d, u, v);
}

bool segmentsUsable(const LFRAME* f) {
  if (f && f->line && f->heading && f->line->p0 && f->line->p1 && f->heading->p0 && f->heading->p1) return true;
  report();
  return false;
}

}  // namespace

LFRAME* LFRAMENew() {
  auto* f = static_cast<LFRAME*>(std::calloc(1, sizeof(LFRAME)));
  if (!f) {
    report();
    return nullptr;
  }
  f->width = 256;
  f->height = 256;
  LFRAMERandomize(f);
  return f;
}

void LFRAMEFree(LFRAME** f) {
  if (!f || !*f) {
    report();
    return;
  }
  std::free(*f);
  *f = nullptr;
}

char* LFRAMEToASCII(const LFRAME*) { return nullptr; }
LFRAME* LFRAMEFromASCII(const char*) { return nullptr; }

bool LFRAMEEqual(const LFRAME* a, const LFRAME* b) {
  if (!a || !b) {
    report();
    return false;
  }
  return a->line == b->line && a->heading == b->heading && a->speed == b->speed;
}

void LFRAMECopyTo(const LFRAME* src, LFRAME* dst) {
  if (!src || !dst) {
    report();
    return;
  }
  dst->line = src->line;
  dst->heading = src->heading;
  dst->speed = src->speed;
}

LFRAME* LFRAMECopy(const LFRAME* src) {
  if (!src) {
    report();
    return nullptr;
  }
  LFRAME* f = LFRAMENew();
  if (!f) return nullptr;
  // The pair LFRAMENew just made was never seen outside: it is the only
  // thing here that nothing else can hold.
  SEG2DFree(&f->line);
  SEG2DFree(&f->heading);
  LFRAMECopyTo(src, f);
  return f;
}

void LFRAMERandomize(LFRAME* f) {
  if (!sizeUsable(f)) return;
  SEG2D *line, *heading;
  if (!makeSegments(&line, &heading)) {
    report();
    return;
  }
  const int32_t w = f->width, h = f->height;
  line->p0->x = rand() % w;
  line->p0->y = rand() % h;
  line->p1->x = rand() % w;
  line->p1->y = rand() % h;
  line->p0->color = randomColour();
  line->p1->color = randomColour();
  for (int i = 0; i < 4; ++i) rand();  // drawn and discarded: keeps the sequence
  set(heading->p0, -1, -1);
  set(heading->p1, -1, -1);
  f->speed = randomSpeed();
  replaceSegments(f, line, heading);
}

void LFRAMERandomizeEdge(LFRAME* f) { randomizeOnBorder(f, Layout::Edge); }
void LFRAMERandomizeCorner(LFRAME* f) { randomizeOnBorder(f, Layout::Corner); }

void LFRAMEStep(LFRAME* f) {
  if (!segmentsUsable(f)) return;
  moveEndPoint(f->line->p0, f->heading->p0, f->width, f->height, f->speed);
  moveEndPoint(f->line->p1, f->heading->p1, f->width, f->height, f->speed);
}

void LFRAMEDraw(LFRAME* f, IMG* img) {
  if (!f || !f->line) {
    report();
    return;
  }
  SEG2DDraw(f->line, img);
}

void LFRAMEDrawPoints(LFRAME* f, IMG* img) {
  if (!f || !f->line) {
    report();
    return;
  }
  SEG2DDrawPoints(f->line, img);
}

}  // namespace praxi
