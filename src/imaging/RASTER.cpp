// RASTER: raster bars from a colour table and a scrolling 16.16 position.
// Depends on IMG (the image record), IMGKernels (the blend's row kernels)
// and the shared generator (one rand() per new raster).
//
// Each bar fills whole rows or columns, so the kernels write straight into
// the pixel rows: the same pixels the clipped span operations would set, one
// row pointer per row instead of one checked store per pixel. The blend runs
// through the widest row kernel of IMGKernels the machine has.
#include "imaging/RASTER.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/IDENT.h"
#include "base/RAND.h"
#include "base/WRAP.h"
#include "imaging/IMGKernels.h"

namespace praxi {

// Off at start and nothing sets it: refusals stay silent.
uint8_t RASTERDebug = 0;

namespace {

[[maybe_unused]] constexpr IDENT RASTER_IDENT = {"RASTER", "20261220", "MOXA", "C++20", "CODE"};

void report() {
  if (RASTERDebug) std::fputs("RASTER error\n", stdout);
}

// A record whose table matches its count; an empty table is consistent too.
bool consistent(const RASTER* r) { return r && r->count >= 0 && (r->count == 0 || r->colours != nullptr); }

// Scrolling and drawing need at least one colour (the modulus).
bool drawable(const RASTER* r) { return r && r->count > 0 && r->colours != nullptr; }

bool drawableImage(const IMG* img) { return img && img->pixels && img->width >= 0 && img->height >= 0; }

// Table entry of the first row or column. position is only kept in range by
// RASTERAdvance, and callers may write it directly, so wrap it here too.
int32_t firstEntry(const RASTER* r) {
  int32_t k = (r->position >> 16) % r->count;
  return k < 0 ? k + r->count : k;
}

uint32_t* row(IMG* img, int32_t y) { return img->pixels + static_cast<size_t>(y) * static_cast<size_t>(img->width); }

}  // namespace

// ---- Operation family

RASTER* RASTERNew() {
  auto* r = static_cast<RASTER*>(std::calloc(1, sizeof(RASTER)));
  if (!r) {
    report();
    return nullptr;
  }
  RASTERSetSize(r, 256);
  // rand() never exceeds 32767, so the remainder by 0xFFFFF keeps it whole.
  r->speed = 0x10000 + rand() % 0xFFFFF;
  return r;
}

void RASTERFree(RASTER** r) {
  if (!r || !*r) {
    report();
    return;
  }
  std::free((*r)->colours);
  std::free(*r);
  *r = nullptr;
}

char* RASTERToASCII(const RASTER*) { return nullptr; }

RASTER* RASTERFromASCII(const char*) { return nullptr; }

bool RASTEREqual(const RASTER* a, const RASTER* b) {
  if (!consistent(a) || !consistent(b)) {
    report();
    return false;
  }
  if (a->count != b->count) return false;
  return a->count == 0 || std::memcmp(a->colours, b->colours, sizeof(uint32_t) * static_cast<size_t>(a->count)) == 0;
}

RASTER* RASTERCopy(const RASTER* r) {
  if (!consistent(r)) {
    report();
    return nullptr;
  }
  RASTER* copy = RASTERNew();
  if (!copy) return nullptr;
  RASTERSetSize(copy, r->count);
  RASTERCopyTo(r, copy);
  return copy;
}

void RASTERCopyTo(const RASTER* src, RASTER* dst) {
  if (!consistent(src) || !consistent(dst) || src->count != dst->count) {
    report();
    return;
  }
  if (src->count > 0 && src != dst)
    std::memcpy(dst->colours, src->colours, sizeof(uint32_t) * static_cast<size_t>(src->count));
  dst->position = src->position;
  dst->speed = src->speed;
}

// ---- Table

void RASTERSetSize(RASTER* r, int32_t n) {
  if (!r || n < 0) {
    report();
    return;
  }
  std::free(r->colours);
  r->colours = nullptr;
  r->count = 0;
  r->position = 0;
  if (n == 0) return;
  r->colours = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(n), sizeof(uint32_t)));
  if (!r->colours) {
    report();  // left as an empty table, which every drawing call refuses
    return;
  }
  r->count = n;
}

void RASTERClear(RASTER* r) {
  if (!drawable(r)) {
    report();
    return;
  }
  std::fill(r->colours, r->colours + r->count, 0u);
}

void RASTERSmooth(RASTER* r, int32_t n) {
  if (!drawable(r) || n <= 0) {
    report();
    return;
  }
  auto* smoothed = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(r->count), sizeof(uint32_t)));
  if (!smoothed) {
    report();
    return;
  }
  const int64_t count = r->count;
  const int64_t divisor = 2 * int64_t{n} + 2;
  const uint32_t* c = r->colours;
  for (int64_t i = count - 1; i >= 0; --i) {
    int64_t red = 2 * int64_t{(c[i] >> 16) & 0xFF}, green = 2 * int64_t{(c[i] >> 8) & 0xFF},
            blue = 2 * int64_t{c[i] & 0xFF};
    for (int64_t k = n; k >= 1; --k) {
      const uint32_t ahead = c[(i + k) % count];
      const uint32_t behind = c[(i > k ? i - k : k - i) % count];  // reflected at the start
      red += ((ahead >> 16) & 0xFF) + ((behind >> 16) & 0xFF);
      green += ((ahead >> 8) & 0xFF) + ((behind >> 8) & 0xFF);
      blue += (ahead & 0xFF) + (behind & 0xFF);
    }
    smoothed[i] = static_cast<uint32_t>(((red / divisor) & 0xFF) << 16 | ((green / divisor) & 0xFF) << 8 |
                                        ((blue / divisor) & 0xFF));
  }
  std::free(r->colours);
  r->colours = smoothed;
}

// ---- Files

RASTER* RASTERLoad(const char* path) {
  if (!path) {
    report();
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    report();
    return nullptr;
  }
  std::fclose(file);
  RASTER* r = RASTERNew();
  if (r) RASTERSetSize(r, 0);
  return r;
}

bool RASTERSave(const RASTER* r, const char* path) {
  if (!drawable(r) || !path) {
    report();
    return false;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    report();
    return false;
  }
  std::fclose(file);
  return true;
}

// ---- Scrolling and drawing

void RASTERAdvance(RASTER* r) {
  if (!drawable(r)) {
    report();
    return;
  }
  // 32-bit wrap-around sum, then the wrap into the table; the table length
  // in 16.16 is 64-bit so large tables cannot overflow it.
  const int64_t length = int64_t{r->count} << 16;
  int64_t p = wrap::add(r->position, r->speed);
  if (p >= length)
    p %= length;
  else if (p < 0)
    p = length + p % length;  // exactly -length lands on length, read as entry 0
  r->position = static_cast<int32_t>(static_cast<uint32_t>(p));
}

void RASTERDrawRows(const RASTER* r, IMG* img) {
  if (!drawable(r) || !drawableImage(img)) {
    report();
    return;
  }
  int32_t k = firstEntry(r);
  for (int32_t y = 0; y < img->height; ++y) {
    std::fill_n(row(img, y), img->width, r->colours[k]);
    if (++k == r->count) k = 0;
  }
}

void RASTERBlendRows(const RASTER* r, IMG* img, int32_t alpha) {
  if (!drawable(r) || !drawableImage(img)) {
    report();
    return;
  }
  const imgk::RowKernels kernels = imgk::rowKernels();
  const auto width = static_cast<size_t>(img->width);
  int32_t k = firstEntry(r);
  for (int32_t y = 0; y < img->height; ++y) {
    imgk::blendRun(row(img, y), width, r->colours[k], alpha, kernels);
    if (++k == r->count) k = 0;
  }
}

void RASTERDrawColumns(const RASTER* r, IMG* img) {
  if (!drawable(r) || !drawableImage(img)) {
    report();
    return;
  }
  if (img->height == 0) return;
  // Every row of vertical bars is the same: build the top one, copy it down.
  uint32_t* top = row(img, 0);
  int32_t k = firstEntry(r);
  for (int32_t x = 0; x < img->width; ++x) {
    top[x] = r->colours[k];
    if (++k == r->count) k = 0;
  }
  for (int32_t y = 1; y < img->height; ++y) std::copy_n(top, img->width, row(img, y));
}

}  // namespace praxi
