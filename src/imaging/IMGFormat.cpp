// IMG's text form, PPM output and PNM input: the readers and writers of the
// IMG module (IMG.h is its manual; IMG.cpp holds storage and drawing).
//
// Depends on the C library, IMG (record, New, SetSize, Free), the helpers of
// IMGKernels and IMGCompose's text search.
#include "imaging/IMG.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "imaging/IMGCompose.h"
#include "imaging/IMGKernels.h"

namespace praxi {

// ---- Text form, PPM output and PNM input
//
// The readers pull bytes one at a time from a file or from memory through the
// same small interface, so the header and raster rules exist once; where the
// two readers differ (a number consuming the byte after it, and the bitmap
// rasters) a dialect flag says which rules apply.

namespace {

// IMG's reporter, behind IMG's gate.
void report() {
  if (IMGDebug) std::fputs("IMG error\n", stdout);
}

constexpr const char* PPM_SIGNATURE = "PRAXI912 image";

// Input bytes one at a time; -1 once the input is over, and nothing is read
// past that point. BOUNDED: whether the header and the runs of a plain raster
// are bounded. Data in memory always ends, so it is read as it stands; a file
// may be an endless stream (/dev/zero, a pipe), so its runs are bounded.
// remaining(): the bytes still to come, -1 when the input cannot tell.
class MemoryBytes {
 public:
  static constexpr bool BOUNDED = false;
  MemoryBytes(const char* data, size_t size)
      : start_(reinterpret_cast<const unsigned char*>(data)), p_(start_), end_(p_ + size) {}
  int peek() const { return p_ < end_ ? *p_ : -1; }
  int next() { return p_ < end_ ? *p_++ : -1; }
  void skip() { p_ += p_ < end_ ? 1 : 0; }
  bool over() const { return p_ >= end_; }
  int64_t position() const { return p_ - start_; }
  int64_t remaining() const { return end_ - p_; }
  void end() { p_ = end_; }

 private:
  const unsigned char* start_;
  const unsigned char* p_;
  const unsigned char* end_;
};

class FileBytes {
 public:
  static constexpr bool BOUNDED = true;
  explicit FileBytes(std::FILE* file) : file_(file) {
    struct stat status = {};
    if (::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode)) size_ = status.st_size;
  }
  int peek() {
    if (ahead_ == NONE) ahead_ = std::getc(file_);
    return ahead_ == EOF ? -1 : ahead_;
  }
  int next() {
    const int c = peek();
    if (c >= 0) {
      ahead_ = NONE;
      ++position_;
    }
    return c;
  }
  void skip() { next(); }
  bool over() { return peek() < 0; }
  int64_t position() const { return position_; }
  int64_t remaining() const { return size_ < 0 ? -1 : std::max<int64_t>(size_ - position_, 0); }
  void end() { ahead_ = EOF; }  // and it stays so: peek reads no further

 private:
  static constexpr int NONE = -2;
  std::FILE* file_;
  int ahead_ = NONE;
  int64_t position_ = 0;
  int64_t size_ = -1;  // a regular file's size; -1 for a stream or device
};

// Whether the header may go on at this position.
template <class Bytes>
bool inHeader(const Bytes& in) {
  return !Bytes::BOUNDED || in.position() < IMG_HEADER_LIMIT;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// A size or header number at the cursor: its digits, 0 when there are none.
// Saturates far above IMG_READ_LIMIT, so any size too large stays too large.
template <class Bytes>
int64_t readSize(Bytes& in) {
  int64_t v = 0;
  while (isDigit(in.peek()) && inHeader(in)) {
    v = std::min<int64_t>(v * 10 + (in.next() - '0'), int64_t{1} << 40);
  }
  return v;
}

// Skips to the next digit. In a file a run of IMG_RUN_LIMIT bytes without one
// ends the input, so an endless stream of blanks cannot hold the reader.
template <class Bytes>
void skipToDigit(Bytes& in) {
  const int64_t limit = in.position() + IMG_RUN_LIMIT;
  while (in.peek() >= 0 && !isDigit(in.peek())) {
    if (Bytes::BOUNDED && in.position() >= limit) return in.end();
    in.skip();
  }
}

// A raster or pixel value: skips non-digits, then reads digits modulo 2^32
// (values are not range-checked; in a file a run of IMG_RUN_LIMIT digits ends
// the input). 0 when the input ends first.
template <class Bytes>
uint32_t readValue(Bytes& in) {
  skipToDigit(in);
  const int64_t limit = in.position() + IMG_RUN_LIMIT;
  uint32_t v = 0;
  while (isDigit(in.peek())) {
    if (Bytes::BOUNDED && in.position() >= limit) {
      in.end();
      break;
    }
    v = v * 10u + static_cast<uint32_t>(in.next() - '0');
  }
  return v;
}

// One digit character (memory bitmaps need no separators); 0 at the end.
template <class Bytes>
uint32_t readDigit(Bytes& in) {
  skipToDigit(in);
  const int c = in.next();
  return c < 0 ? 0 : static_cast<uint32_t>(c - '0');
}

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// A black w x h image for a raster of at least leastBytes bytes a pixel
// (fractions for bitmaps: leastBytes8 eighths of a byte), or null (reported)
// when it has more than maxPixels pixels, or more than IMG_READ_LIMIT while
// the input cannot show that many bytes to come, or memory runs out.
template <class Bytes>
IMG* newReadImage(const Bytes& in, int64_t w, int64_t h, int64_t leastBytes8, int64_t maxPixels) {
  maxPixels = std::min(maxPixels, IMG_PIXEL_LIMIT);
  if (w < 0 || h < 0 || w > maxPixels || h > maxPixels || w * h > maxPixels) {
    report();
    return nullptr;
  }
  // Sizes are at most 2^31 here, so the product stays far inside 64 bits.
  if (w * h > IMG_READ_LIMIT && (in.remaining() < 0 || in.remaining() < w * h * leastBytes8 / 8)) {
    report();
    return nullptr;
  }
  IMG* img = IMGNew();
  if (img == nullptr) return nullptr;
  IMGSetSize(img, static_cast<int32_t>(w), static_cast<int32_t>(h));
  if (img->pixels == nullptr) {
    IMGFree(&img);
    report();
    return nullptr;
  }
  return img;
}

enum class Dialect { File, Memory };

struct PnmHeader {
  int32_t type = 0;  // 1 ... 6, 0 until read
  int64_t width = 0, height = 0, maxValue = 0;
};

// False when the header is cut short, runs past IMG_HEADER_LIMIT bytes (an
// endless stream of blanks, digits or comment would otherwise never end it)
// or its type digit is not 1 ... 6.
template <class Bytes>
bool readPnmHeader(Bytes& in, Dialect dialect, PnmHeader& h) {
  int64_t* fields[3] = {&h.width, &h.height, &h.maxValue};
  int32_t filled = 0;
  while (h.type == 0 || filled < (h.type == 1 || h.type == 4 ? 2 : 3)) {
    const int c = in.peek();
    if (c < 0 || !inHeader(in)) return false;
    if (c <= 32 || c >= 127) {
      in.skip();
    } else if (c == 'P' && h.type == 0) {
      in.skip();
      const int t = in.next();
      if (t < '1' || t > '6') return false;
      h.type = t - '0';
    } else if (c == '#') {
      int d;
      do d = in.next();
      while (d >= 0 && d != '\n' && inHeader(in));
      if (d < 0) return false;
    } else {
      int64_t value = 0;
      if (isDigit(c)) {
        value = readSize(in);
        if (dialect == Dialect::File) in.skip();
      } else if (dialect == Dialect::File || filled == 3) {
        in.skip();  // in memory the byte stays and may give the next field its 0 too
      }
      if (filled < 3) *fields[filled++] = value;
    }
  }
  if (dialect == Dialect::Memory) in.skip();
  return true;
}

// Fills the image row by row; stops at the end of the input (the rest stays black).
template <class Bytes>
void readPnmRaster(Bytes& in, Dialect dialect, int32_t type, IMG* img) {
  const int64_t w = img->width, h = img->height;
  for (int64_t y = 0; y < h && !in.over(); ++y) {
    uint32_t* p = img->pixels + y * w;
    int byte = 0;
    for (int64_t x = 0; x < w; ++x) {
      switch (type) {
        case 1: {
          const uint32_t v = dialect == Dialect::Memory ? readDigit(in) : readValue(in);
          p[x] = v != 0 ? 0xFFFFFFu : 0;
          break;
        }
        case 2:
          p[x] = readValue(in) * 0x010101u;
          break;
        case 3: {
          const uint32_t r = readValue(in), g = readValue(in), b = readValue(in);
          p[x] = rgb(r, g, b);
          break;
        }
        case 4:
          if (x % 8 == 0) byte = std::max(in.next(), 0);
          p[x] = (byte >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0;
          break;
        case 5:
          p[x] = static_cast<uint32_t>(std::max(in.next(), 0)) * 0x010101u;
          break;
        default: {
          const uint32_t r = std::max(in.next(), 0), g = std::max(in.next(), 0), b = std::max(in.next(), 0);
          p[x] = rgb(r, g, b);
          break;
        }
      }
    }
  }
}

template <class Bytes>
IMG* readPnm(Bytes& in, Dialect dialect, int64_t maxPixels) {
  PnmHeader h;
  if (!readPnmHeader(in, dialect, h) || h.width == 0 || h.height == 0) {
    report();
    return nullptr;
  }
  // In memory a raw bitmap keeps each row's padding bits as pixels.
  const int64_t width = h.type == 4 && dialect == Dialect::Memory ? (h.width + 7) / 8 * 8 : h.width;
  // The least raster a pixel can have, in eighths of a byte: a digit for a
  // plain value, a bit of a raw bitmap, the bytes of a raw sample.
  constexpr int64_t LEAST_EIGHTHS[7] = {0, 8, 8, 24, 1, 8, 24};
  IMG* img = newReadImage(in, width, h.height, LEAST_EIGHTHS[h.type], maxPixels);
  if (img != nullptr) readPnmRaster(in, dialect, h.type, img);
  return img;
}

// "%3d" of a channel 0 ... 255.
char* putChannel(char* p, uint32_t v) {
  p[0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
  p[1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
  p[2] = static_cast<char>('0' + v % 10);
  return p + 3;
}

}  // namespace

char* IMGToASCII(const IMG* img) {
  if (!imgk::hasPixels(img)) {
    report();
    return nullptr;
  }
  const size_t n = imgk::pixelCount(img);
  char header[64];
  const int length = n == 0 ? std::snprintf(header, sizeof header, "IMG{}")
                            : std::snprintf(header, sizeof header, "IMG{\nP3\n%d %d\n255\n", img->width, img->height);
  // Twelve characters a pixel ("%3d %3d %3d" and a blank or line feed), "}\n", NUL.
  char* text = static_cast<char*>(std::calloc(static_cast<size_t>(length) + (n == 0 ? 1 : n * 12 + 3), 1));
  if (text == nullptr) {
    report();
    return nullptr;
  }
  std::memcpy(text, header, static_cast<size_t>(length));
  if (n == 0) return text;
  char* p = text + length;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t word = img->pixels[k];
    p = putChannel(p, (word >> 16) & 0xFFu);
    *p++ = ' ';
    p = putChannel(p, (word >> 8) & 0xFFu);
    *p++ = ' ';
    p = putChannel(p, word & 0xFFu);
    *p++ = (k + 1) % 6 == 0 ? '\n' : ' ';  // six pixels a line
  }
  p[-1] = '\n';
  std::memcpy(p, "}\n", 2);
  return text;
}

IMG* IMGFromASCII(const char* text) {
  if (text == nullptr) {
    report();
    return nullptr;
  }
  const char* p = text;
  for (const char* marker : {"IMG", "{", "P3\n"}) {
    const int32_t past = imgk::findText(p, marker, report);
    if (past == 0) {
      report();
      return nullptr;
    }
    p += past;
  }
  // The header numbers stand one character apart, as IMGToASCII writes them.
  MemoryBytes in(p, std::strlen(p));
  const int64_t width = readSize(in);
  in.skip();
  const int64_t height = readSize(in);
  in.skip();
  readSize(in);
  in.skip();
  IMG* img = newReadImage(in, width, height, 24, IMG_PIXEL_LIMIT);
  if (img == nullptr) return nullptr;
  const size_t n = imgk::pixelCount(img);
  for (size_t k = 0; k < n && !in.over(); ++k) {
    const uint32_t r = readValue(in), g = readValue(in), b = readValue(in);
    img->pixels[k] = rgb(r, g, b);
  }
  return img;  // the closing brace is optional, so nothing after the pixels matters
}

bool IMGSavePPM(const IMG* img, const char* path) {
  if (!imgk::hasPixels(img) || path == nullptr || img->width <= 0 || img->height <= 0) {
    report();
    return false;
  }
  auto* row = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(img->width), 3));
  std::FILE* file = row != nullptr ? std::fopen(path, "wb") : nullptr;
  if (file == nullptr) {
    std::free(row);
    report();
    return false;
  }
  bool ok = std::fprintf(file, "P6\n# %s\n%d %d\n255\n", PPM_SIGNATURE, img->width, img->height) > 0;
  const size_t rowBytes = static_cast<size_t>(img->width) * 3;
  for (int64_t y = 0; ok && y < img->height; ++y) {
    const uint32_t* p = img->pixels + y * img->width;
    for (int64_t x = 0; x < img->width; ++x) {
      row[3 * x] = static_cast<unsigned char>(p[x] >> 16);
      row[3 * x + 1] = static_cast<unsigned char>(p[x] >> 8);
      row[3 * x + 2] = static_cast<unsigned char>(p[x]);
    }
    ok = std::fwrite(row, 1, rowBytes, file) == rowBytes;
  }
  ok = std::fclose(file) == 0 && ok;  // a failed write or close is no success
  std::free(row);
  if (!ok) {
    // A cut-short file would read back as a whole image with a black tail.
    // Only a plain file goes: a device (/dev/full) or a link stays.
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) std::remove(path);
    report();
  }
  return ok;
}

IMG* IMGLoadPNM(const char* path) { return IMGLoadPNM(path, IMG_PIXEL_LIMIT); }

IMG* IMGLoadPNM(const char* path, int64_t maxPixels) {
  std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    report();
    return nullptr;
  }
  FileBytes in(file);
  IMG* img = readPnm(in, Dialect::File, maxPixels);
  std::fclose(file);
  return img;
}

IMG* IMGParsePNM(const char* data) {
  if (data == nullptr) {
    report();
    return nullptr;
  }
  return IMGParsePNM(data, std::strlen(data));
}

IMG* IMGParsePNM(const char* data, size_t size) { return IMGParsePNM(data, size, IMG_PIXEL_LIMIT); }

IMG* IMGParsePNM(const char* data, size_t size, int64_t maxPixels) {
  if (data == nullptr) {
    report();
    return nullptr;
  }
  MemoryBytes in(data, size);
  return readPnm(in, Dialect::Memory, maxPixels);
}

int32_t IMGFindText(const char* text, const char* pattern) { return imgk::findText(text, pattern, report); }

}  // namespace praxi
