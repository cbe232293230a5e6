// SEG2D: a line segment owning its two VEC2D endpoints; drawn in p0's colour.
//
// A refused call (a null record, or a null endpoint where one is read)
// changes nothing and answers its failure value (false or null); the
// reporter prints "SEG2D error\n" only while its debug flag is on, and the
// flag starts off.
#pragma once
#include <cstdint>

#include "vector/VEC2D.h"

namespace praxi {

struct IMG;

struct SEG2D {
  VEC2D* p0;  // first endpoint; its colour is the segment's
  VEC2D* p1;  // second endpoint
};

// Gate of the error reporter ("SEG2D error\n" on stdout); off, nothing sets it.
extern uint8_t SEG2DDebug;

// ---- Operation family
SEG2D* SEG2DNew();                                // (0, 0)-(1, 1), white; null when allocation fails
void SEG2DFree(SEG2D** s);                        // releases both endpoints and the record, nulls *s
void SEG2DFreeRecord(SEG2D** s);                  // releases the record only; endpoints stay alive
char* SEG2DToASCII(const SEG2D* s);               // no text form: always null
SEG2D* SEG2DFromASCII(const char* text);          // no text form: always null
bool SEG2DEqual(const SEG2D* s, const SEG2D* t);  // both endpoints equal, colours included
void SEG2DCopyTo(const SEG2D* src, SEG2D* dst);   // copies endpoint values; dst keeps its records
SEG2D* SEG2DCopy(const SEG2D* src);               // new segment with copied endpoints

// ---- Drawing, clipped by the image
void SEG2DDraw(const SEG2D* s, IMG* img);        // line p0-p1 in p0's colour, both ends included
void SEG2DDrawPoints(const SEG2D* s, IMG* img);  // plots p0, then p1, each in its own colour
void SEG2DDrawTransformed(const SEG2D* s, int32_t angle, const VEC2D* offset,
                          IMG* img);  // draws s rotated, then moved; s unchanged

// ---- Placement
void SEG2DRotate(SEG2D* s, int32_t angle);      // rotates both endpoints about the origin
void SEG2DTranslate(SEG2D* s, const VEC2D* v);  // adds v to both endpoints
void SEG2DScale(SEG2D* s, int32_t k);           // scales both endpoints by k
void SEG2DMul(SEG2D* s, const VEC2D* v);        // component-wise scale of both endpoints by v

// ---- Overlap and crossing
bool SEG2DBoxOverlap(const SEG2D* s, const SEG2D* t);    // bounding boxes overlap (touching counts)
bool SEG2DOverlap(const SEG2D* s, const SEG2D* t);       // same answer as SEG2DBoxOverlap
bool SEG2DSpansOverlap(const SEG2D* s, const SEG2D* t);  // overlap of two segments on one line
bool SEG2DIntersect(const SEG2D* s, const SEG2D* t);     // crossing test by 8.8 slopes

}  // namespace praxi
