// IMG text form, P6 output and PNM input.
//
// Pictures come in as PNM text held in memory: a P1 bitmap (1 is white, 0
// stays black and so transparent for keyed copies), a P2 grey ramp and a P3
// colour patch, all read with IMGParsePNM. The first frame writes the colour
// patch to a binary P6 file with IMGSavePPM and reads it back with
// IMGLoadPNM, and turns the bitmap into the image text form and back with
// IMGToASCII and IMGFromASCII. The pictures then move over the canvas.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Example.h"
#include "base/SINE.h"

using namespace praxi;

namespace {

constexpr char SMILE[] =  // plain bitmap: values need no separators in memory
    "P1\n# a face\n12 12\n"
    "000011110000 001100001100 010000000010 010011001010 100011001001 100000000001 "
    "100000000001 101000000101 010111111010 010001100010 001100001100 000011110000";
constexpr char RAMP[] = "P2\n8 1\n255\n0 36 72 109 145 182 218 255";
constexpr char PATCH[] = "P3\n3 2\n255\n255 0 0  0 255 0  0 0 255\n255 255 0  0 255 255  255 0 255";

example::Image parse(const char* text) { return example::Image(IMGParsePNM(text)); }

// The picture after a trip through a P6 file, or null when the file fails.
example::Image throughFile(const IMG* img) {
  const std::string path = (std::filesystem::temp_directory_path() / "example-pnm.ppm").string();
  example::Image back(IMGSavePPM(img, path.c_str()) ? IMGLoadPNM(path.c_str()) : nullptr);
  std::remove(path.c_str());
  return back;
}

// The picture after a trip through the text form.
example::Image throughText(const IMG* img) {
  char* text = IMGToASCII(img);
  example::Image back(IMGFromASCII(text));
  std::free(text);
  return back;
}

// src scaled to w x h and copied into the canvas at (x, y), keyed or opaque.
void place(const IMG* src, IMG* canvas, int32_t x, int32_t y, int32_t w, int32_t h, bool keyed) {
  example::Image big = example::makeImage(w, h);
  IMGScale(src, big.get());
  (keyed ? IMGCopyRectKeyed : IMGCopyRect)(big.get(), canvas, 0, 0, x, y, w, h);
}

}  // namespace

int main(int argc, char** argv) {
  example::Image smile = throughText(parse(SMILE).get());
  example::Image ramp = parse(RAMP);
  example::Image patch = throughFile(parse(PATCH).get());
  if (!smile || !ramp || !patch) {
    std::fprintf(stderr, "pnm: a picture did not read back\n");
    return 1;
  }
  return example::run(argc, argv, "IMG PNM", [&](IMG* canvas, int32_t frame) {
    IMGClear(canvas);
    place(ramp.get(), canvas, 0, 0, 256, 40, false);
    place(patch.get(), canvas, 64, 64 + (sine(frame * 12) >> 11), 128, 84, false);
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t phase = frame * 8 + k * 256;
      place(smile.get(), canvas, 104 + (sine(phase) * 96 >> 15), 160 + (sine(phase + 256) * 40 >> 15), 48, 48, true);
    }
  });
}
