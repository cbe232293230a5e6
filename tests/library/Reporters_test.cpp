// Every module's error reporter in one table: its fixed line on standard
// output and how it is gated. A gated reporter is silent while its byte is 0
// (as in the program) and prints its line once per refused call while the
// byte is set; VEC2D's byte starts set. GRID2D and INT have no gate and
// always print; the compiled-out reporters never print.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
#include "imaging/IMGFX.h"
#include "imaging/RASTER.h"
#include "platform/CURSOR.h"
#include "platform/CURSORX.h"
#include "platform/INT.h"
#include "platform/SDLDPY.h"
#include "presentation/PRAXI912.h"
#include "sound/MUSIC.h"
#include "sound/SAMPLE.h"
#include "sound/SOUND.h"
#include "vector/ARRAY.h"
#include "vector/FONT.h"
#include "vector/LFONT.h"
#include "vector/LIST.h"
#include "vector/OBJ2D.h"
#include "vector/SEG2D.h"
#include "vector/VEC2D.h"

namespace praxi {
namespace {

// Returns exactly what the call wrote to standard output, since the capture opens just before it
// and closes just after. gtest allows one capture at a time, so a refused call must not start its
// own.
std::string printedBy(void (*refusedCall)()) {
  testing::internal::CaptureStdout();
  refusedCall();
  return testing::internal::GetCapturedStdout();
}

// One row of the gated table. The gate is held by address, so the test reads and writes the
// module's own byte and not a copy of it.
struct Gated {
  const char* module;
  uint8_t* gate;
  uint8_t start;  // the gate's value in the program
  // A plain function pointer: the lambdas in the table convert to it only because they capture
  // nothing.
  void (*refusedCall)();
  const char* line;
};

// Nearly all rows provoke the reporter by passing null to one of the module's functions;
// PRAXI912's row calls its reporter directly. The lines differ in case and final stop, and they
// are compared exactly. VEC2D is the one row with a start value of 1.
const Gated GATED[] = {
    {"CSINE", &CSINEDebug, 0, [] { CSINEFree(nullptr); }, "CSINE error\n"},
    {"LASER", &LASERDebug, 0, [] { LASERFree(nullptr); }, "LASER Error.\n"},
    {"LFRAME", &LFRAMEDebug, 0, [] { LFRAMEFree(nullptr); }, "LFRAME error\n"},
    {"LSCROLL", &LSCROLLDebug, 0, [] { LSCROLLStep(nullptr); }, "LSCROLL error\n"},
    {"LSPIRAL", &LSPIRALDebug, 0, [] { LSPIRALStep(nullptr); }, "LSPIRAL error\n"},
    {"LSTARS", &LSTARSDebug, 0, [] { LSTARSFree(nullptr); }, "LSTARS error\n"},
    {"SCROLL", &SCROLLDebug, 0, [] { SCROLLFree(nullptr); }, "SCROLL error\n"},
    {"SINELINE", &SINELINEDebug, 0, [] { SINELINEStep(nullptr); }, "SINELINE error\n"},
    {"SPIRALS", &SPIRALSDebug, 0, [] { SPIRALSFree(nullptr); }, "SPIRALS error\n"},
    {"IMG", &IMGDebug, 0, [] { IMGFree(nullptr); }, "IMG error\n"},
    {"IMGFX", &IMGFXDebug, 0, [] { IMGFXGlare(nullptr, nullptr); }, "IMGFX error\n"},
    {"RASTER", &RASTERDebug, 0, [] { RASTERAdvance(nullptr); }, "RASTER error\n"},
    {"CURSOR", &CURSORDebug, 0, [] { CURSORFree(nullptr); }, "CURSOR Error.\n"},
    {"MUSIC", &MUSICDebug, 0, [] { MUSICFree(nullptr); }, "MUSIC ERROR\n"},
    {"SAMPLE", &SAMPLEDebug, 0, [] { SAMPLEFree(nullptr); }, "SAMPLE error\n"},
    {"SOUND", &SOUNDDebug, 0, [] { SOUNDSine(nullptr, 440); }, "SOUND Error.\n"},
    {"FONT", &FONTDebug, 0, [] { FONTFree(nullptr); }, "FONT Error.\n"},
    {"LFONT", &LFONTDebug, 0, [] { LFONTFree(nullptr); }, "LFONT Error.\n"},
    {"LIST", &LISTDebug, 0, [] { LISTFree(nullptr); }, "LIST error\n"},
    {"OBJ2D", &OBJ2DDebug, 0, [] { OBJ2DFree(nullptr); }, "OBJ2D error\n"},
    {"SEG2D", &SEG2DDebug, 0, [] { SEG2DFree(nullptr); }, "SEG2D error\n"},
    {"VEC2D", &VEC2DDebug, 1, [] { VEC2DFree(nullptr); }, "VEC2D error\n"},
    {"PRAXI912", &PRAXI912Debug, 0, [] { PRAXI912Error(); }, "PRAXI912 Error.\n"},
};

// Takes each gate through three states: as found, cleared, set. The start value goes back at the
// end of each round, so that later tests meet the byte as the program has it.
TEST(Reporters, GatedOnesPrintTheirLineOnlyWhileTheirGateIsSet) {
  for (const Gated& g : GATED) {
    // Must come before the first write to the gate, or the starting value is lost. EXPECT lets the
    // round go on after a mismatch, so the restore still runs.
    EXPECT_EQ(*g.gate, g.start) << g.module;
    *g.gate = 0;
    // The explicit 0 matters for VEC2D, whose byte would otherwise still be 1 here and let the
    // line through.
    EXPECT_EQ(printedBy(g.refusedCall), "") << g.module;
    *g.gate = 1;
    // Compares the whole output, so a line printed twice by one call fails as well.
    EXPECT_EQ(printedBy(g.refusedCall), g.line) << g.module;
    *g.gate = g.start;
  }
}

TEST(Reporters, UngatedOnesAlwaysPrintAndCompiledOutOnesNever) {
  struct Case {
    const char* module;
    void (*refusedCall)();
    const char* line;  // empty: compiled out
  };
  // INT's row also checks the returned 0 inside the lambda, while the capture is open.
  const Case cases[] = {
      {"GRID2D", [] { GRID2DFree(nullptr); }, "GRID2D error\n"},
      {"INT", [] { EXPECT_EQ(INTSqrt(0), 0u); }, "INT: ERROR.\n"},
      {"SDLDPY", [] { SDLDPYFree(nullptr); }, ""},
      {"CURSORX", [] { CURSORXFree(nullptr); }, ""},
      {"ARRAY", [] { ARRAYFree(nullptr); }, ""},
      {"SINEDOTS", [] { SINEDOTSFree(nullptr); }, ""},
  };
  // One comparison serves both kinds: an empty expected line demands that nothing at all was
  // printed.
  for (const Case& c : cases) EXPECT_EQ(printedBy(c.refusedCall), c.line) << c.module;
}

}  // namespace
}  // namespace praxi
