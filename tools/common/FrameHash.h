// FrameHash: the fingerprints the runner prints for a presented image and a
// frame's sound. Shared with the browser build, so both print the same values
// for the same frames.
#pragma once
#include <cstddef>
#include <cstdint>

namespace praxi {

constexpr uint64_t FNV1A_BASIS = 0xCBF29CE484222325ull;
constexpr uint64_t FNV1A_PRIME = 0x100000001B3ull;

uint64_t fnv1a(const uint8_t* bytes, size_t n, uint64_t h = FNV1A_BASIS);  // FNV-1a, 64 bit, continuing from h
uint64_t hashWords(const uint32_t* words,
                   size_t n);  // FNV-1a taking a whole 32-bit word a step: the same value on every host
int64_t litCount(const uint32_t* words, size_t n);  // words that are not 0

}  // namespace praxi
