// IMG compositing and resampling: one small picture, used six ways.
//
// A 48 x 48 tile is drawn once. Every frame it is turned (IMGRotate makes a
// new image about 1.41 times larger) and copied keyed into the middle; grown
// and shrunk with IMGScale and copied opaque in the corners; its rows are
// wrapped across a band with IMGCopyRowWrap at wobbling offsets; it is spread
// out with IMGCopyRectSpaced, averaged in with IMGBlendHalf and added with
// saturation by IMGAddRectSat where the copies cross.
#include "Example.h"
#include "base/SINE.h"

using namespace praxi;

namespace {

// Concentric squares and a diagonal: easy to follow when turned or scaled.
example::Image makeTile() {
  example::Image tile = example::makeImage(48, 48);
  for (int32_t k = 0; k < 4; ++k) IMGRect(tile.get(), 6 * k, 6 * k, 48 - 12 * k, 48 - 12 * k, 0x30C0FF - 0x300000 * k);
  IMGClipLine(tile.get(), 0, 0, 47, 47, 0xFFFF40);
  IMGCircle(tile.get(), 24, 24, 6, 0xFF4080);
  return tile;
}

}  // namespace

int main(int argc, char** argv) {
  example::Image tile = makeTile();
  example::Image band = example::makeImage(256, 48);
  return example::run(argc, argv, "IMG compositing", [&](IMG* canvas, int32_t frame) {
    IMGClear(canvas);

    // Turned about its centre; the corners of the larger image stay black (transparent).
    example::Image turned(IMGRotate(tile.get(), frame * 6));
    IMGCopyRectKeyed(turned.get(), canvas, 0, 0, 128 - turned->width / 2, 96 - turned->height / 2, turned->width,
                     turned->height);

    // Scaled to a breathing size, nearest neighbour, copied opaque into two corners.
    const int32_t side = 32 + ((sine(frame * 8) * 24) >> 15);
    example::Image scaled = example::makeImage(side, side);
    IMGScale(tile.get(), scaled.get());
    IMGCopyRect(scaled.get(), canvas, 0, 0, 4, 4, side, side);
    IMGCopyRect(scaled.get(), canvas, 0, 0, 252 - side, 4, side, side);

    // Every row of the tile wrapped round a band at its own wobbling offset.
    IMGClear(band.get());
    for (int32_t row = 0; row < 48; ++row)
      IMGCopyRowWrap(tile.get(), band.get(), row, row, frame * 3 + (sine(frame * 16 + row * 24) >> 11));
    IMGCopyRect(band.get(), canvas, 0, 0, 0, 160, 256, 48);

    // Spread every second pixel apart, then averaged and added where they meet.
    IMGCopyRectSpaced(tile.get(), canvas, 0, 0, 8, 214, 24, 20, 2, 2);
    IMGBlendHalf(tile.get(), canvas, 104 + (sine(frame * 10) >> 10), 200);
    IMGAddRectSat(tile.get(), canvas, 0, 0, 200, 200, 48, 48);
  });
}
