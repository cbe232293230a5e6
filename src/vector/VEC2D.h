// VEC2D: a 2D point with integer pixel coordinates (y downwards) and a colour.
//
// Sums and products wrap around in 32 bits. Angles are SINE_TABLE indices,
// 1024 per turn; positive angles turn +x toward +y. A refused call (a null
// record) changes nothing, answers its failure value and prints
// "VEC2D error\n": this module's reporter is always on.
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

struct VEC2D {
  int32_t x;       // horizontal coordinate in pixels
  int32_t y;       // vertical coordinate in pixels (downwards)
  uint32_t color;  // 0x00RRGGBB for the point or a segment starting at it
};

// Gate of the error reporter ("VEC2D error\n" on stdout); starts on, so refusals print.
extern uint8_t VEC2DDebug;

// ---- Operation family
VEC2D* VEC2DNew();                                // (0, 0), white; null when allocation fails
VEC2D* VEC2DNewAt(int32_t x, int32_t y);          // (x, y), white; null when allocation fails
void VEC2DFree(VEC2D** v);                        // releases the record and nulls *v
char* VEC2DToASCII(const VEC2D* v);               // no text form: always null
VEC2D* VEC2DFromASCII(const char* text);          // no text form: always null
bool VEC2DEqual(const VEC2D* a, const VEC2D* b);  // x, y and color all equal; false when refused
void VEC2DCopyTo(const VEC2D* src, VEC2D* dst);   // copies x, y and color
VEC2D* VEC2DCopy(const VEC2D* src);               // new point equal to src; null when refused

// ---- Drawing, clipped by the image
void VEC2DDraw(const VEC2D* v, IMG* img);  // color at (x, y); nothing outside the image
void VEC2DDrawRotated(const VEC2D* v, int32_t angle, const VEC2D* offset,
                      IMG* img);  // plots v rotated, then moved by offset; v unchanged

// ---- Arithmetic
void VEC2DAdd(const VEC2D* a, VEC2D* b);                // b += a
void VEC2DSub(VEC2D* a, const VEC2D* b);                // a -= b
void VEC2DNeg(VEC2D* v);                                // v = -v
void VEC2DRotate(VEC2D* v, int32_t angle);              // turns about the origin; angle 0 leaves v exact
void VEC2DScale(VEC2D* v, int32_t k);                   // x *= k, y *= k
void VEC2DMul(VEC2D* a, const VEC2D* b);                // a.x *= b.x, a.y *= b.y
int32_t VEC2DCompareX(const VEC2D* a, const VEC2D* b);  // a.x - b.x; 0 when refused
int32_t VEC2DCompareY(const VEC2D* a, const VEC2D* b);  // a.y - b.y; 0 when refused
int32_t VEC2DLength2(const VEC2D* v);                   // x*x + y*y; -1 when refused

}  // namespace praxi
