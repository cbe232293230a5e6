// SAMPLE: a growable array of signed 32-bit values.
//
// The one container of the sound modules (tones, envelopes, instruments, the
// music loop, the buffers queued to the device; mono, 44100 values a second)
// and of the presentation's colour palette. Every sum, product and left shift
// wraps modulo 2^32; right shifts are arithmetic.
//
// Every operation checks its record, its array and its indices first. A
// refused call changes nothing, returns the failure value named beside it and
// calls the module's error reporter (silent unless SAMPLEDebug is set).
#pragma once
#include <cstdint>
#include <cstdio>

namespace praxi {

struct SAMPLE {
  int32_t size;      // values in use; valid indices 0 ... size - 1
  int32_t capacity;  // values the array holds
  int32_t* data;     // capacity values, allocated zero-filled
};

// Gate of the error reporter ("SAMPLE error\n" on stdout); off, nothing sets it.
extern uint8_t SAMPLEDebug;

// ---- Storage and life cycle
SAMPLE* SAMPLENew();          // size 0, capacity 32; null when allocation fails
void SAMPLEFree(SAMPLE** s);  // releases array and record, nulls *s; refused on null
SAMPLE* SAMPLEReserve(SAMPLE* s,
                      int32_t n);          // new array of exactly n (size cut to n); null when n < 1 or out of memory
void SAMPLESetSize(SAMPLE* s, int32_t n);  // grows the array to exactly n when needed; refused when n < 0

// ---- Element access
int32_t SAMPLEGet(const SAMPLE* s, int32_t i);    // value at i; 0 when i is outside 0 ... size - 1
void SAMPLESet(SAMPLE* s, int32_t i, int32_t v);  // stores v at i; refused outside 0 ... size - 1
void SAMPLEClear(SAMPLE* s);                      // every value in use becomes 0
int32_t SAMPLEFind(const SAMPLE* s, int32_t key,
                   int32_t from);                         // first index >= from holding key; -1 when none or refused
void SAMPLEInsertValue(SAMPLE* s, int32_t v, int32_t i);  // inserts v before i (0 <= i <= size); doubles a full array
void SAMPLERemove(SAMPLE* s, int32_t i);                  // removes the value at i; later values move down

// ---- Block operations
void SAMPLECopyRange(const SAMPLE* src, SAMPLE* dst, int32_t count, int32_t from, int32_t to);  // overlap-safe copy
void SAMPLEInsert(SAMPLE* dst, const SAMPLE* src,
                  int32_t pos);  // inserts all of src at pos; array becomes exactly the sum
SAMPLE* SAMPLEExtract(const SAMPLE* s, int32_t from,
                      int32_t to);             // new sample of from ... to - 1 (clamped); null when from > to
SAMPLE* SAMPLECopy(const SAMPLE* s);           // new equal sample, capacity exactly size (32 when empty)
void SAMPLERotateLeft(SAMPLE* s, int32_t k);   // value i becomes old (i + k) mod size; refused when empty or k < 0
void SAMPLERotateRight(SAMPLE* s, int32_t k);  // value i becomes old (i - k) mod size; refused when empty or k < 0
void SAMPLEReverse(SAMPLE* s);                 // reverses the values in use
void SAMPLEResample(SAMPLE* s, int32_t m);     // stretches or thins to m values; refused when m < 1, m == size or empty

// ---- Arithmetic (two records: over the smaller of the two sizes)
void SAMPLEAdd(SAMPLE* d, const SAMPLE* s);       // d[i] += s[i]; d and s may be the same record
void SAMPLEMultiply(SAMPLE* d, const SAMPLE* s);  // d[i] *= s[i]
void SAMPLEScale(SAMPLE* s, int32_t k);           // every value times k
void SAMPLEShiftRight(SAMPLE* s, int32_t n);      // arithmetic shift by 0 ... 32 (32 leaves 0 or -1); refused otherwise
void SAMPLEShiftLeft(SAMPLE* s, int32_t n);       // shift by 0 ... 32 (32 leaves 0); refused otherwise
void SAMPLENormalize(SAMPLE* s, int32_t lo,
                     int32_t hi);    // maps [min, max] onto [lo, hi]; refused when all values are equal
int32_t SAMPLEMin(const SAMPLE* s);  // smallest value; 0 when empty
int32_t SAMPLEMax(const SAMPLE* s);  // largest value; 0 when empty
void SAMPLELine(SAMPLE* s, int32_t x0, int32_t y0, int32_t x1,
                int32_t y1);  // straight run of values; refused outside the sample

// ---- Comparison
bool SAMPLEEqual(const SAMPLE* a, const SAMPLE* b);  // same size and values (both with arrays)
int32_t SAMPLEMatchCount(const SAMPLE* a, const SAMPLE* b,
                         int32_t off);                       // positions with a[off + k] == b[k]; 0 when refused
int32_t SAMPLEBestOffset(const SAMPLE* a, const SAMPLE* b);  // offset of the most matches; -b.size when nothing matches

// ---- Text form and raw PCM
char* SAMPLEToASCII(const SAMPLE* s);       // "SAMPLE { n\nv\n...}\n", caller frees; null when refused
SAMPLE* SAMPLEFromASCII(const char* text);  // parses the text form; null on a null or malformed text
SAMPLE* SAMPLEFromBytes(const uint8_t* bytes,
                        int32_t n);  // n values, each byte taken as signed; null when bytes is null or n < 0
SAMPLE* SAMPLEReadRaw(std::FILE* stream, int32_t width, char order,
                      char sign);  // width 8/16, order 'b'/'l', sign 's'/'u'; null when refused
void SAMPLEWriteRaw(const SAMPLE* s, std::FILE* stream, int32_t width,
                    char order);  // clipped to width 8, 16, 24 or 32; 'b' big-endian, else little

}  // namespace praxi
