// Png: a thin libpng writer for pictures of images and sheets, through
// OutputFile, so a failed write leaves no PNG behind; and a reader through
// libpng's simplified API for the tests that compare against them.
#include "Png.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "OutputFile.h"

namespace praxi {

namespace {

// libpng reports through these: the bytes go to the OutputFile, which
// reports a failed write itself; libpng's own errors are kept for the one line.
struct Sink {
  OutputFile* out;
  std::string error;  // libpng's message, when the failure was its own
};

void writeBytes(png_structp png, png_bytep bytes, png_size_t size) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (!sink->out->write(bytes, size)) png_error(png, "write failed");
}

void flushNothing(png_structp) {}  // OutputFile::commit flushes

void keepError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  if (sink->error.empty()) sink->error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Encodes into png; false when libpng jumped out. Nothing here may need a
// destructor, as the jump skips them.
bool encode(png_structp png, png_infop info, int32_t width, int32_t height, const uint32_t* pixels, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Speed over size: one fixed filter instead of trying all five on every
  // row, and zlib's run-length matching, which suits flat and dark frames;
  // a frame takes a few milliseconds and about a third more bytes.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool writePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) {
    std::fprintf(stderr, "cannot write %s: empty image\n", path.c_str());
    return false;
  }
  OutputFile out(path);
  if (!out.ok()) return false;
  Sink sink = {&out, ""};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keepError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return out.failErrno(ENOMEM);
  }
  png_set_write_fn(png, &sink, writeBytes, flushNothing);
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  const bool encoded = encode(png, info, width, height, pixels, row.data());
  png_destroy_write_struct(&png, &info);
  if (!encoded) return out.fail(sink.error);  // after a failed write, out has reported already
  return out.commit();
}

bool readPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;  // little-endian words 0xAARRGGBB
  pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  for (uint32_t& p : pixels) p &= 0xFFFFFFu;
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  return true;
}

}  // namespace praxi
