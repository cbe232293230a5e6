// OBJ2D: a vector shape, line segments in design coordinates plus a
// placement (position, per-axis scale, angle) applied when it is drawn,
// and the reader of the object text format.
//
// The object owns its three placement vectors and its two lists; segments
// handed to OBJ2DAddSegment belong to it from then on, and `points` holds
// their very endpoint records (p0 then p1 of each segment). OBJ2DFree
// releases neither the segments nor the texts; OBJ2DFreeDeep and
// OBJ2DListFree also release the segments, which are the object's alone
// (a copy has fresh ones). No release here touches the texts: copies share
// them (OBJ2DCopyTo), so they stay the reader's caller's, who collects them
// with OBJ2DListTexts right after reading and releases them with
// OBJ2DTextsFree once nothing reads them. A refused call (a null object, image or argument record, a
// missing list) changes nothing and answers its failure value; the reporter
// prints "OBJ2D error\n" only while its debug flag is on, and it starts off.
#pragma once
#include <cstdint>

#include "vector/LIST.h"
#include "vector/SEG2D.h"
#include "vector/VEC2D.h"

namespace praxi {

struct IMG;

struct OBJ2D {
  char* name;        // set by the reader's "name"; null when none
  char* version;     // set by the reader's "version" inside the object
  char* author;      // set by the reader's "author" inside the object
  char* type;        // set by the reader's "type" inside the object
  VEC2D* position;   // where the design origin lands when drawn; starts (0, 0)
  VEC2D* size;       // design grid size, informational; starts (16, 16)
  VEC2D* scale;      // per-axis scale applied before rotation; starts (1, 1)
  int32_t angle;     // rotation in sine table units; starts 0
  uint32_t color;    // last colour given to OBJ2DSetColor; starts 0
  int32_t farthest;  // index in points of the point farthest from the origin; -1 while none
  LIST* points;      // VEC2D*: the segments' endpoints, p0 then p1 of each
  LIST* segments;    // SEG2D*: in order of addition
};

// Gate of the error reporter ("OBJ2D error\n" on stdout); off, nothing sets it.
extern uint8_t OBJ2DDebug;

// ---- Operation family
OBJ2D* OBJ2DNew();                                // empty object, starting placement; null when allocation fails
void OBJ2DFree(OBJ2D** obj);                      // releases placement, list storage and record; not segments or texts
char* OBJ2DToASCII(const OBJ2D* obj);             // no single-object text form: always null
OBJ2D* OBJ2DFromASCII(const char* text);          // no single-object text form: always null
bool OBJ2DEqual(const OBJ2D* a, const OBJ2D* b);  // same placement and same point values; false when refused
void OBJ2DCopyTo(const OBJ2D* src,
                 OBJ2D* dst);        // point values and placement into dst; refused unless point counts match
OBJ2D* OBJ2DCopy(const OBJ2D* src);  // new object with fresh segments, then CopyTo; null when refused
void OBJ2DFreeDeep(OBJ2D** obj);     // OBJ2DFree plus its segments and their endpoints; not the texts

// ---- Building
void OBJ2DAddSegment(OBJ2D* obj, SEG2D* seg);    // appends seg and its endpoints; may move farthest to the new p1
void OBJ2DSetColor(OBJ2D* obj, uint32_t color);  // color and every point's colour

// ---- Drawing, clipped by the image
void OBJ2DDraw(const OBJ2D* obj, IMG* img);           // every segment scaled, rotated, moved; last segment first
void OBJ2DDrawRaw(const OBJ2D* obj, IMG* img);        // every segment as stored, last first
void OBJ2DDrawPoints(const OBJ2D* obj, IMG* img);     // every point with the placement applied; obj unchanged
void OBJ2DDrawRawPoints(const OBJ2D* obj, IMG* img);  // every point as stored, last first

// ---- Placement applied to the geometry
void OBJ2DTransformPoints(OBJ2D* obj);  // every point scaled, rotated and moved; placement kept
void OBJ2DApplyPosition(OBJ2D* obj);    // every segment moved by position; position kept

// ---- Farthest point, proximity, collision
void OBJ2DFindFarthest(OBJ2D* obj);  // recomputes farthest; unchanged when every point is at the origin
bool OBJ2DIsFarther(const OBJ2D* obj, int32_t index);  // point index strictly farther than point farthest
bool OBJ2DNear(const OBJ2D* a, const OBJ2D* b);        // coarse test from positions and farthest points
bool OBJ2DCollide(const OBJ2D* a, const OBJ2D* b);     // near, and some pair of stored segments' boxes overlap

// ---- Object text
LIST* OBJ2DListFromASCII(const char* text);  // every object the text holds, in order of "}"; null when text is null
void OBJ2DListFreeObjects(LIST* list);       // OBJ2DFreeDeep of every entry, each object once, and nulls them
void OBJ2DListFree(LIST** list);             // OBJ2DListFreeObjects, then the list; nulls *list
LIST* OBJ2DListTexts(const LIST* list);      // new list of the distinct texts the entries refer to; null when refused
void OBJ2DTextsFree(LIST** texts);           // std::free of every text of such a list, then the list; nulls *texts

}  // namespace praxi
