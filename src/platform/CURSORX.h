// CURSORX: a cyclic index made of a stepping base plus an offset, over a
// range of 1024 by default. A library module; the presentation does not use it.
#pragma once
#include <cstdint>

namespace praxi {

struct CURSORX {
  int32_t size;        // the modulus; 1024 after CURSORXNew
  int32_t current;     // (base + offset) mod size, recomputed by every positioning call
  int32_t base;        // kept in 0 ... size - 1
  int32_t step;        // added to base by CURSORXStep; 1 after CURSORXNew
  int32_t offset;      // any value
  int32_t offsetStep;  // added to offset by CURSORXStepOffset; 2 after CURSORXNew
};

// The error reporter ("CURSORX Error.\n") is compiled out: refusals print nothing.

// ---- Operation family
CURSORX* CURSORXNew();                        // size 1024, step 1, offset step 2, rest 0; null when out of memory
void CURSORXFree(CURSORX** c);                // releases and nulls *c; refuses a null address or record
char* CURSORXToASCII(const CURSORX* c);       // no text form: always null
CURSORX* CURSORXFromASCII(const char* text);  // no text form: always null
CURSORX* CURSORXCopy(const CURSORX* c);       // new cursor with c's settings; null when c is null
void CURSORXCopyTo(const CURSORX* src, CURSORX* dst);  // copies size, base, step, offset, offset step (not current)

// ---- Positioning. Each returns the new current value, or 0 when refused:
// a null cursor, or a size <= 0 where a modulus is needed (current is then
// left as it was). ----
void CURSORXSet(CURSORX* c, int32_t size, int32_t base, int32_t step, int32_t offset,
                int32_t offsetStep);                   // SetSize, SetBase, SetOffset, then stores both steps
int32_t CURSORXSetSize(CURSORX* c, int32_t size);      // refuses size < 0; stores it, then re-applies the base
int32_t CURSORXSeek(CURSORX* c, int32_t position);     // offset 0, then SetBase
int32_t CURSORXSetBase(CURSORX* c, int32_t position);  // base = position wrapped into 0 ... size - 1
int32_t CURSORXStep(CURSORX* c);                       // base += step, wrapped into 0 ... size - 1
int32_t CURSORXSetOffset(CURSORX* c, int32_t offset);  // stores the offset
int32_t CURSORXStepOffset(CURSORX* c);                 // offset += offset step (wrapping at 32 bits)

}  // namespace praxi
