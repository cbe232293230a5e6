// OBJ2D: vector shapes made of SEG2D segments with a placement, drawn through
// SEG2D into an IMG; the reader that turns an object text into a LIST of
// shapes is in OBJ2DText.cpp. Depends on VEC2D, SEG2D, LIST and the image module.
#include "vector/OBJ2D.h"

#include <cstdio>
#include <cstdlib>

#include "base/IDENT.h"
#include "base/WRAP.h"
#include "imaging/IMG.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t OBJ2DDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT OBJ2D_IDENT = {"OBJ2D", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (OBJ2DDebug) std::fputs("OBJ2D error\n", stdout);
}

bool placed(const OBJ2D* obj) { return obj && obj->position && obj->size && obj->scale; }
bool drawable(const OBJ2D* obj) { return placed(obj) && obj->segments; }

VEC2D* point(const OBJ2D* obj, int32_t i) { return static_cast<VEC2D*>(LISTGet(obj->points, i)); }
SEG2D* segment(const OBJ2D* obj, int32_t i) { return static_cast<SEG2D*>(LISTGet(obj->segments, i)); }
bool validPoint(const OBJ2D* obj, int32_t i) { return obj->points && i >= 0 && i < obj->points->count; }

// Squared distance of two points, in wrapping 32-bit arithmetic.
int32_t distance2(const VEC2D* a, const VEC2D* b) {
  VEC2D d = *a;
  VEC2DSub(&d, b);
  return VEC2DLength2(&d);
}

// Scale, then rotation about the design origin, then position.
void place(const OBJ2D* obj, VEC2D* v) {
  // The order matters: with scale (2, 1) and a quarter turn, point (0, 3) keeps length 3 when
  // scaled first but would reach length 6 if turned first. OBJ2DDraw follows the same order
  // through the SEG2D calls.
  VEC2DMul(v, obj->scale);
  VEC2DRotate(v, obj->angle);
  VEC2DAdd(obj->position, v);
}

}  // namespace

// ---- Operation family

OBJ2D* OBJ2DNew() {
  // Zeroed memory leaves null fields, so OBJ2DFree can release an object whose parts were only
  // partly allocated.
  OBJ2D* obj = static_cast<OBJ2D*>(std::calloc(1, sizeof(OBJ2D)));
  if (!obj) {
    report();
    return nullptr;
  }
  obj->position = VEC2DNewAt(0, 0);
  obj->size = VEC2DNewAt(16, 16);
  obj->scale = VEC2DNewAt(1, 1);
  // Zero would be a usable index once points exist; -1 makes the first added segment set it.
  obj->farthest = -1;
  obj->points = LISTNew();
  obj->segments = LISTNew();
  if (!placed(obj) || !obj->points || !obj->segments) {
    report();
    OBJ2DFree(&obj);
    return nullptr;
  }
  return obj;
}

void OBJ2DFree(OBJ2D** obj) {
  if (!obj || !*obj) {
    report();
    return;
  }
  OBJ2D* o = *obj;
  if (o->position) VEC2DFree(&o->position);
  if (o->size) VEC2DFree(&o->size);
  if (o->scale) VEC2DFree(&o->scale);
  if (o->points) LISTFree(&o->points);
  if (o->segments) LISTFree(&o->segments);
  std::free(o);
  *obj = nullptr;
}

char* OBJ2DToASCII(const OBJ2D*) { return nullptr; }
OBJ2D* OBJ2DFromASCII(const char*) { return nullptr; }

bool OBJ2DEqual(const OBJ2D* a, const OBJ2D* b) {
  // One object equals itself without its fields being read, but null compared with null is false.
  if (a == b) return a != nullptr;
  if (!placed(a) || !placed(b) || !a->points || !b->points) {
    report();
    return false;
  }
  // Size, color, farthest, the texts and the segment list do not take part; point colours do,
  // through VEC2DEqual.
  if (a->angle != b->angle || a->points->count != b->points->count) return false;
  if (!VEC2DEqual(a->position, b->position) || !VEC2DEqual(a->scale, b->scale)) return false;
  for (int32_t i = 0; i < a->points->count; ++i) {
    const VEC2D* p = point(a, i);
    const VEC2D* q = point(b, i);
    if (p != q && (!p || !q || !VEC2DEqual(p, q))) return false;
  }
  return true;
}

void OBJ2DCopyTo(const OBJ2D* src, OBJ2D* dst) {
  if (!placed(src) || !placed(dst) || !src->points || !dst->points || src->points->count != dst->points->count) {
    report();
    return;
  }
  // Values go into the records dst already has, so dst's segments, which use the same records,
  // change with its points.
  for (int32_t i = src->points->count - 1; i >= 0; --i) {
    VEC2D* from = point(src, i);
    VEC2D* to = point(dst, i);
    if (from && to) VEC2DCopyTo(from, to);
  }
  VEC2DCopyTo(src->position, dst->position);
  VEC2DCopyTo(src->size, dst->size);
  VEC2DCopyTo(src->scale, dst->scale);
  dst->angle = src->angle;
  dst->color = src->color;
  // Still names the right point, because both lists have the same length and order.
  dst->farthest = src->farthest;
  dst->name = src->name;
  dst->version = src->version;
  dst->author = src->author;
  dst->type = src->type;
}

OBJ2D* OBJ2DCopy(const OBJ2D* src) {
  if (!src || !src->segments) {
    report();
    return nullptr;
  }
  OBJ2D* copy = OBJ2DNew();
  if (!copy) return nullptr;
  // Builds matching storage first, since OBJ2DCopyTo needs equal point counts: 3 segments give 6
  // points. The default endpoints, and the farthest index found from them, are then overwritten.
  for (int32_t i = 0; i < src->segments->count; ++i) {
    SEG2D* seg = SEG2DNew();
    if (!seg) {
      OBJ2DFreeDeep(&copy);
      return nullptr;
    }
    OBJ2DAddSegment(copy, seg);
  }
  OBJ2DCopyTo(src, copy);
  return copy;
}

// The segments and their endpoints are the object's alone (copies get fresh
// ones); the texts are not, since OBJ2DCopyTo shares them.
void OBJ2DFreeDeep(OBJ2D** obj) {
  if (!obj || !*obj) {
    report();
    return;
  }
  OBJ2D* o = *obj;
  // Segments go before OBJ2DFree drops the list that leads to them. After this loop points holds
  // released endpoints and must not be read. A segment listed twice would be released twice.
  if (o->segments) {
    for (int32_t i = o->segments->count - 1; i >= 0; --i) {
      SEG2D* seg = segment(o, i);
      if (seg) SEG2DFree(&seg);
    }
  }
  OBJ2DFree(obj);
}

// ---- Building

void OBJ2DAddSegment(OBJ2D* obj, SEG2D* seg) {
  if (!obj || !obj->points || !obj->segments || !seg || !seg->p0 || !seg->p1) {
    report();
    return;
  }
  // Pushing p0 and p1 themselves keeps both lists on the same records: segment i has its endpoints
  // at 2i and 2i + 1, so segment 3 has points 6 and 7.
  LISTPush(obj->segments, seg);
  LISTPush(obj->points, seg->p0);
  LISTPush(obj->points, seg->p1);
  // Only the new p1 is compared: the first segment always sets index 1.
  const int32_t last = obj->points->count - 1;
  // On a tie the earlier index stays, as the comparison is strict.
  if (OBJ2DIsFarther(obj, last)) obj->farthest = last;
}

void OBJ2DSetColor(OBJ2D* obj, uint32_t color) {
  if (!obj || !obj->points) {
    report();
    return;
  }
  obj->color = color;
  // SEG2DDraw takes its colour from p0, so the points must be coloured for the change to show;
  // obj->color is not read when drawing.
  for (int32_t i = obj->points->count - 1; i >= 0; --i) {
    VEC2D* p = point(obj, i);
    if (p) p->color = color;
  }
}

// ---- Drawing

// Crossing segments: the lower-indexed one is drawn last and wins.
void OBJ2DDraw(const OBJ2D* obj, IMG* img) {
  if (!drawable(obj) || !img) {
    report();
    return;
  }
  for (int32_t i = obj->segments->count - 1; i >= 0; --i) {
    const SEG2D* seg = segment(obj, i);
    if (!seg || !seg->p0 || !seg->p1) continue;
    // Stack copies keep the stored shape as it is, so drawing can be repeated with a changed
    // placement. The scratch segment borrows them and must not be passed to SEG2DFree.
    VEC2D a = *seg->p0, b = *seg->p1;
    SEG2D scratch{&a, &b};
    SEG2DMul(&scratch, obj->scale);
    SEG2DRotate(&scratch, obj->angle);
    SEG2DTranslate(&scratch, obj->position);
    SEG2DDraw(&scratch, img);
  }
}

void OBJ2DDrawRaw(const OBJ2D* obj, IMG* img) {
  if (!obj || !obj->segments || !img) {
    report();
    return;
  }
  for (int32_t i = obj->segments->count - 1; i >= 0; --i) {
    const SEG2D* seg = segment(obj, i);
    if (seg && seg->p0 && seg->p1) SEG2DDraw(seg, img);
  }
}

void OBJ2DDrawPoints(const OBJ2D* obj, IMG* img) {
  if (!placed(obj) || !obj->points || !img) {
    report();
    return;
  }
  for (int32_t i = obj->points->count - 1; i >= 0; --i) {
    const VEC2D* p = point(obj, i);
    if (!p) continue;
    VEC2D scratch = *p;
    place(obj, &scratch);
    VEC2DDraw(&scratch, img);
  }
}

void OBJ2DDrawRawPoints(const OBJ2D* obj, IMG* img) {
  if (!obj || !obj->points || !img) {
    report();
    return;
  }
  for (int32_t i = obj->points->count - 1; i >= 0; --i) {
    const VEC2D* p = point(obj, i);
    if (p) VEC2DDraw(p, img);
  }
}

// ---- Placement applied to the geometry

void OBJ2DTransformPoints(OBJ2D* obj) {
  if (!placed(obj) || !obj->points) {
    report();
    return;
  }
  // Works in place and keeps the placement, so calls add up: with position (5, 0), scale (1, 1)
  // and angle 0, point (1, 0) becomes (6, 0), then (11, 0). The farthest index is not recomputed.
  for (int32_t i = obj->points->count - 1; i >= 0; --i) {
    VEC2D* p = point(obj, i);
    if (p) place(obj, p);
  }
}

void OBJ2DApplyPosition(OBJ2D* obj) {
  if (!drawable(obj)) {
    report();
    return;
  }
  // Moving the endpoints through the segments moves points too, as both lists share the records.
  for (int32_t i = obj->segments->count - 1; i >= 0; --i) {
    SEG2D* seg = segment(obj, i);
    if (seg && seg->p0 && seg->p1) SEG2DTranslate(seg, obj->position);
  }
}

// ---- Farthest point, proximity, collision

// Walking down with a strict comparison: among equals the highest index wins.
void OBJ2DFindFarthest(OBJ2D* obj) {
  if (!obj || !obj->points) {
    report();
    return;
  }
  // Starting from zero keeps a point at the origin from being chosen. Squared lengths 9, 25, 25
  // give index 2.
  int32_t best = 0;
  for (int32_t i = obj->points->count - 1; i >= 0; --i) {
    const VEC2D* p = point(obj, i);
    if (!p) continue;
    const int32_t length2 = VEC2DLength2(p);
    if (length2 > best) {
      best = length2;
      obj->farthest = i;
    }
  }
}

bool OBJ2DIsFarther(const OBJ2D* obj, int32_t index) {
  if (!obj || !validPoint(obj, index) || !point(obj, index)) {
    report();
    return false;
  }
  if (!validPoint(obj, obj->farthest) || !point(obj, obj->farthest)) return true;
  return VEC2DLength2(point(obj, index)) > VEC2DLength2(point(obj, obj->farthest));
}

// Generous on purpose: the radii's product stands in for twice their product.
bool OBJ2DNear(const OBJ2D* a, const OBJ2D* b) {
  if (!placed(a) || !placed(b) || !validPoint(a, a->farthest) || !validPoint(b, b->farthest)) {
    report();
    return false;
  }
  const VEC2D* fa = point(a, a->farthest);
  const VEC2D* fb = point(b, b->farthest);
  if (!fa || !fb) {
    report();
    return false;
  }
  const int32_t ra2 = distance2(fa, a->position);
  const int32_t rb2 = distance2(fb, b->position);
  const int32_t d2 = distance2(a->position, b->position);
  // ra2 = 25 and rb2 = 9 allow 25 + 9 + 225 = 259, so positions 16 apart (256) pass and 17 apart
  // (289) do not.
  return d2 <= wrap::add(wrap::add(ra2, rb2), wrap::mul(ra2, rb2));
}

bool OBJ2DCollide(const OBJ2D* a, const OBJ2D* b) {
  if (!a || !b || !a->points || !b->points || a->points->count == 0 || b->points->count == 0) {
    report();
    return false;
  }
  // The coarse test rules out distant objects before the nested loops, which for 4 and 5 segments
  // may compare 20 pairs. It needs farthest set on both objects.
  if (!OBJ2DNear(a, b) || !a->segments || !b->segments) return false;
  for (int32_t i = 0; i < a->segments->count; ++i) {
    const SEG2D* s = segment(a, i);
    if (!s) continue;
    for (int32_t j = 0; j < b->segments->count; ++j) {
      const SEG2D* t = segment(b, j);
      // Boxes of stored coordinates are compared, so a hit does not prove a crossing: (0, 0)-(4,
      // 4) and (3, 0)-(4, 1) overlap as boxes but do not meet.
      if (t && SEG2DBoxOverlap(s, t)) return true;
    }
  }
  return false;
}

}  // namespace praxi
