// IMGFXBlocks: IMGFX's glow and glare row kernels in byte blocks of one
// register width. Internal to IMGFX.cpp.
//
// A template cannot carry an instruction set: GCC and Clang build every
// instance of it for the target of its definition. So IMGFX.cpp includes
// this file once per register width, each time inside a namespace of its own
// that first declares
//   Reg                  the register: its type V, its width WORDS in words
//                        and its operations (Reg4, Reg8 in IMGFX.cpp)
//   PRAXI_BLOCKS_TARGET  the attribute that builds a function for Reg's
//                        instruction set
// below Rows, ROW_REACH, LOW_BYTES and NO_SHIFT_LEFT. No include guard, by design.
//
// A block's taps to the left are moved in from the last block's register
// rather than loaded again: the words left of a block are the ones the last
// block just stored (at the same offset in the other image's pages), which
// holds such loads up.
//
// Glare in bytes, no widening: u1 = avg(a, b), u2 = avg(d, e), m = avg(u1, u2)
// and avg(m, c) each round up half a step where their two bytes add up odd;
// (a + b + d + e + 4c) >> 3 is avg(m, c) less one exactly when any of the
// four sums is odd (checked for every five bytes).

using V = Reg::V;
constexpr int32_t WORDS = Reg::WORDS;

// p[x - 2] ... p[x + 2] of WORDS consecutive output words x.
struct Taps {
  V a, b, c, d, e;
};

// The taps of `c` with d and e given: a and b are c's words moved up by 2
// and by 1, the last words of `left` coming in.
PRAXI_BLOCKS_TARGET inline Taps tapsAfter(V left, V c, V d, V e) {
  return {Reg::wordsFrom<WORDS - 2>(left, c), Reg::wordsFrom<WORDS - 1>(left, c), c, d, e};
}

PRAXI_BLOCKS_TARGET inline Taps tapsBetween(V left, V c, V right) {
  return tapsAfter(left, c, Reg::wordsFrom<1>(c, right), Reg::wordsFrom<2>(c, right));
}

// A neighbour shifted by S is a 16-bit shift masked back to its byte;
// saturating byte adds clamp every channel on its own. S is a constant, a
// kernel for each count: for WebAssembly the compiler takes a vector shift by
// a count held in a register apart, lane by lane, six times slower.
template <int S>
struct GlowBlock {
  PRAXI_BLOCKS_TARGET V add(V sum, V n) const {
    return Reg::addSat(sum, Reg::shiftRight16<S>(n) & Reg::bytes(static_cast<char>(0xFF >> S)));
  }
  PRAXI_BLOCKS_TARGET V operator()(const Taps& t) const {
    return add(add(add(add(t.c, t.a), t.b), t.d), t.e) & Reg::words(LOW_BYTES);
  }
};

struct GlareBlock {
  PRAXI_BLOCKS_TARGET V operator()(const Taps& t) const {
    const V u1 = Reg::avg(t.a, t.b), u2 = Reg::avg(t.d, t.e), m = Reg::avg(u1, u2);
    const V odd = (t.a ^ t.b) | (t.d ^ t.e) | (u1 ^ u2) | (m ^ t.c);
    return Reg::sub8(Reg::avg(m, t.c), odd & Reg::bytes(1)) & Reg::words(LOW_BYTES);
  }
};

// A whole row, any width: while a block's right taps lie inside the row they
// are loaded where they lie; the last words take black beyond the row.
template <class Block>
PRAXI_BLOCKS_TARGET inline void blockRow(const uint32_t* in, uint32_t* out, int32_t width, const Block& block) {
  V left = Reg::zero();  // the words before x, black before the row
  int32_t x = 0;
  for (; x + WORDS + ROW_REACH <= width; x += WORDS) {
    const V c = Reg::load(in + x);
    Reg::store(out + x, block(tapsAfter(left, c, Reg::load(in + x + 1), Reg::load(in + x + 2))));
    left = c;
  }
  for (; x < width; x += WORDS) {
    const V c = Reg::loadFirst(in + x, width - x);
    const V right = x + WORDS < width ? Reg::loadFirst(in + x + WORDS, width - x - WORDS) : Reg::zero();
    Reg::storeFirst(out + x, width - x, block(tapsBetween(left, c, right)));
    left = c;
  }
}

template <class Block>
PRAXI_BLOCKS_TARGET void blockRows(const Rows& rows, const Block& block) {
  for (int32_t y = 0; y < rows.count; ++y)
    blockRow(rows.in + static_cast<size_t>(y) * rows.inStride, rows.out + static_cast<size_t>(y) * rows.outStride,
             rows.width, block);
}

// Glow for a shift count s of 0 ... 8, through the kernel of that count.
template <int S = 0>
PRAXI_BLOCKS_TARGET void glowBlocks(const Rows& rows, int32_t s) {
  if constexpr (S < NO_SHIFT_LEFT) {
    if (s > S) return glowBlocks<S + 1>(rows, s);
  }
  blockRows(rows, GlowBlock<S>{});
}

PRAXI_BLOCKS_TARGET void glareBlocks(const Rows& rows) { blockRows(rows, GlareBlock{}); }
