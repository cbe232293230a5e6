// Life cycle of every module that owns memory, in one table, for the leak
// checker: New, then the calls that make the record own more (run twice, so
// the storage they replace must be released), Copy where the module really
// copies, Free. The original goes first, and a copy of the copy is taken
// afterwards, so a copy that still shares the original's storage is a
// use-after-free, and storage shared on purpose (a line frame's segments,
// which stay the caller's) must survive its first owner.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Owned.h"
#include "effects/CSINE.h"
#include "effects/LASER.h"
#include "effects/LFRAME.h"
#include "effects/LSCROLL.h"
#include "effects/LSPIRAL.h"
#include "effects/LSTARS.h"
#include "effects/SCROLL.h"
#include "effects/SINEDOTS.h"
#include "effects/SINELINE.h"
#include "effects/SPIRALS.h"
#include "imaging/GRID2D.h"
#include "imaging/IMG.h"
#include "imaging/RASTER.h"
#include "platform/CURSOR.h"
#include "platform/CURSORX.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"
#include "vector/ARRAY.h"
#include "vector/FONT.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/SEG2D.h"
#include "vector/VEC2D.h"

namespace praxi {
namespace {

struct Lifecycle {
  const char* module;
  std::function<void()> run;
};

template <class T>
Lifecycle lifecycle(const char* module, T* (*make)(), void (*fill)(T*), T* (*copy)(const T*), void (*release)(T**)) {
  return {module, [=] {
            T* original = make();
            ASSERT_NE(original, nullptr);
            if (fill != nullptr) fill(original), fill(original);
            T* twin = copy != nullptr ? copy(original) : nullptr;
            if (copy != nullptr) {
              ASSERT_NE(twin, nullptr);
            }
            release(&original);
            EXPECT_EQ(original, nullptr);
            if (twin == nullptr) return;
            T* third = copy(twin);  // reads the whole copy after the original is gone
            ASSERT_NE(third, nullptr);
            release(&third);
            release(&twin);
            EXPECT_EQ(third, nullptr);
            EXPECT_EQ(twin, nullptr);
          }};
}

int listItems[64];

// Frames never release their segments: the LFRAME row keeps every pair a
// frame comes to hold and releases them once its frames are gone.
FrameSegments* frameSegments = nullptr;
LFRAME* keptFrame(LFRAME* f) { return frameSegments->keep(f); }

Lifecycle frameLifecycle() {
  return {"LFRAME", [] {
            FrameSegments kept;
            frameSegments = &kept;
            lifecycle<LFRAME>(
                "LFRAME", [] { return keptFrame(LFRAMENew()); },
                [](LFRAME* f) { keptFrame(f), LFRAMERandomize(f), keptFrame(f); },
                [](const LFRAME* f) { return keptFrame(LFRAMECopy(f)); }, LFRAMEFree)
                .run();
            frameSegments = nullptr;
          }};
}

// A font over a list of its own reading releases the glyphs with their
// segments, but not the list that held them, which stays its creator's.
void freeFontAndGlyphList(LFONT** font) {
  LIST* glyphs = *font != nullptr ? (*font)->glyphs : nullptr;
  LFONTFreeDeep(font);
  if (glyphs != nullptr) LISTFree(&glyphs);
}

const std::vector<Lifecycle>& cases() {
  static const std::vector<Lifecycle> table = {
      lifecycle<IMG>(
          "IMG", IMGNew, [](IMG* i) { IMGSetSize(i, 40, 30); }, IMGCopy, IMGFree),
      lifecycle<RASTER>(
          "RASTER", RASTERNew, [](RASTER* r) { RASTERSetSize(r, 300); }, RASTERCopy, RASTERFree),
      lifecycle<GRID2D>(
          "GRID2D", GRID2DNew, [](GRID2D* g) { GRID2DSetCount(g, 64); }, nullptr, GRID2DFree),
      lifecycle<SAMPLE>(
          "SAMPLE", SAMPLENew, [](SAMPLE* s) { SAMPLESetSize(s, 5000); }, SAMPLECopy, SAMPLEFree),
      lifecycle<MUSIC>(
          "MUSIC", MUSICNew, [](MUSIC* m) { MUSICAddInstrument(m, SAMPLENew()); }, nullptr, MUSICFree),
      lifecycle<CURSOR>("CURSOR", CURSORNew, nullptr, nullptr, CURSORFree),
      lifecycle<CURSORX>(
          "CURSORX", CURSORXNew, [](CURSORX* c) { CURSORXSetSize(c, 50); }, CURSORXCopy, CURSORXFree),
      lifecycle<ARRAY>(
          "ARRAY", ARRAYNew,
          [](ARRAY* a) {
            for (int32_t v = 0; v < 100; ++v) ARRAYPush(a, v);
          },
          ARRAYCopy, ARRAYFree),
      lifecycle<LIST>(
          "LIST", LISTNew,
          [](LIST* l) {
            for (int& item : listItems) LISTPush(l, &item);
          },
          LISTCopy, LISTFree),
      lifecycle<VEC2D>("VEC2D", VEC2DNew, nullptr, VEC2DCopy, VEC2DFree),
      lifecycle<SEG2D>("SEG2D", SEG2DNew, nullptr, SEG2DCopy, SEG2DFree),
      lifecycle<OBJ2D>(
          "OBJ2D", OBJ2DNew,
          [](OBJ2D* o) {
            for (int32_t k = 0; k < 10; ++k) OBJ2DAddSegment(o, SEG2DNew());
          },
          OBJ2DCopy, OBJ2DFreeDeep),
      lifecycle<LFONT>(
          "LFONT", LFONTNew,
          [](LFONT* f) {
            LIST* old = f->glyphs;
            f->glyphs = OBJ2DListFromASCII("{\ns 0, 0, 7, 7\n}\n{\ns 1, 1, 2, 2\n}\n");
            if (old != nullptr) OBJ2DListFree(&old);
          },
          nullptr, freeFontAndGlyphList),
      lifecycle<FONT>(
          "FONT", FONTNew,
          [](FONT* f) {
            if (f->sheet != nullptr) IMGFree(&f->sheet);
            f->sheet = IMGNew();
          },
          nullptr, FONTFree),
      lifecycle<LSCROLL>("LSCROLL", LSCROLLNew, nullptr, nullptr, LSCROLLFree),
      lifecycle<SCROLL>("SCROLL", SCROLLNew, nullptr, nullptr, SCROLLFree),
      lifecycle<LASER>("LASER", LASERNew, nullptr, nullptr, LASERFree),
      lifecycle<LSTARS>(
          "LSTARS", LSTARSNew, [](LSTARS* f) { LSTARSSetCount(f, 100); }, LSTARSCopy, LSTARSFree),
      lifecycle<SPIRALS>(
          "SPIRALS", SPIRALSNew, [](SPIRALS* s) { SPIRALSSetCount(s, 100); }, SPIRALSCopy, SPIRALSFree),
      lifecycle<SINEDOTS>("SINEDOTS", SINEDOTSNew, SINEDOTSRandomize, SINEDOTSCopy, SINEDOTSFree),
      lifecycle<SINELINE>(
          "SINELINE", SINELINENew, [](SINELINE* l) { SINELINESetSize(l, 64); }, SINELINECopy, SINELINEFree),
      lifecycle<LSPIRAL>("LSPIRAL", LSPIRALNew, LSPIRALRandomize, LSPIRALCopy, LSPIRALFree),
      frameLifecycle(),
      lifecycle<CSINE>(
          "CSINE", CSINENew, [](CSINE* c) { CSINESetCount(c, 100); }, CSINECopy, CSINEFree),
  };
  return table;
}

TEST(Lifecycle, EveryOwningModuleReleasesWhatItMadeAndCopied) {
  for (const Lifecycle& c : cases()) {
    SCOPED_TRACE(c.module);
    c.run();
  }
}

}  // namespace
}  // namespace praxi
