// LFRAME: one coloured line whose two end points run around the border of a
// frame, turning through a right angle at every corner.
//
// The line and the two headings are SEG2D records: `line` holds the end
// points (p0's colour is the line colour), `heading` holds each end point's
// unit direction (-1, 0 or 1 per axis) in its p0 and p1. A frame refers to
// its segments without owning them: LFRAMEFree releases only the record,
// copies share the segments with their source, and neither a randomiser nor
// LFRAMECopyTo releases the pair it replaces, since a copy or a caller may
// still hold it. Segments stay valid until their owner, the caller, releases
// them with SEG2DFree once no frame refers to them. Frames are used from one
// thread.
#pragma once
#include <cstdint>

#include "imaging/IMG.h"
#include "vector/SEG2D.h"

namespace praxi {

struct LFRAME {
  int32_t width;   // frame width in pixels; 256
  int32_t height;  // frame height in pixels; 256
  SEG2D* line;     // the line: positions and colours of its end points
  SEG2D* heading;  // p0, p1: directions of the line's p0, p1
  int32_t speed;   // pixels per step, 4 ... 11
};

// Gate of the error reporter ("LFRAME error\n" on stdout); off, nothing sets it.
extern uint8_t LFRAMEDebug;

// ---- Operation family
LFRAME* LFRAMENew();                                 // 256 x 256 frame, then LFRAMERandomize; null when out of memory
void LFRAMEFree(LFRAME** f);                         // releases the record only, nulls *f
char* LFRAMEToASCII(const LFRAME* f);                // no text form: always null
LFRAME* LFRAMEFromASCII(const char* text);           // no text form: always null
bool LFRAMEEqual(const LFRAME* a, const LFRAME* b);  // same line and heading records and the same speed
void LFRAMECopyTo(const LFRAME* src, LFRAME* dst);   // dst shares src's line and heading and takes its speed
LFRAME* LFRAMECopy(const LFRAME* src);  // LFRAMENew, then LFRAMECopyTo (the new pair released); null when refused

// ---- Placing the line (a new pair each time, the old one kept). Refused for a non-positive frame size.
void LFRAMERandomize(LFRAME* f);        // 11 rand(): both ends anywhere, both heading up and left
void LFRAMERandomizeEdge(LFRAME* f);    // 7 rand(): both ends on one edge, running along it the same way
void LFRAMERandomizeCorner(LFRAME* f);  // 7 rand(): ends on two neighbouring edges, circling the same way

// ---- Moving and drawing. Refused without a record or its segments.
void LFRAMEStep(LFRAME* f);                  // moves p0, then p1, by speed along their headings
void LFRAMEDraw(LFRAME* f, IMG* img);        // SEG2DDraw of the line (clipped)
void LFRAMEDrawPoints(LFRAME* f, IMG* img);  // SEG2DDrawPoints of the line

}  // namespace praxi
