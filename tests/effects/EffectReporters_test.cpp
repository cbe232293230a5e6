// The error reporters of the scroller, the line spiral, the sine line and the
// raster bars: silent while their diagnostic switch is off (as in the
// program), one fixed line per refusal while it is on.
#include <gtest/gtest.h>

#include <string>

#include "effects/LSCROLL.h"
#include "effects/LSPIRAL.h"
#include "effects/SINELINE.h"
#include "imaging/RASTER.h"

namespace praxi {
namespace {

std::string printedBy(void (*refusedCall)()) {
  testing::internal::CaptureStdout();
  refusedCall();
  return testing::internal::GetCapturedStdout();
}

TEST(EffectReporters, SilentUntilSwitchedOn) {
  struct Case {
    uint8_t* debug;
    void (*refusedCall)();
    const char* line;
  } cases[] = {
      {&LSCROLLDebug, [] { LSCROLLStep(nullptr); }, "LSCROLL error\n"},
      {&LSPIRALDebug, [] { LSPIRALStep(nullptr); }, "LSPIRAL error\n"},
      {&SINELINEDebug, [] { SINELINEStep(nullptr); }, "SINELINE error\n"},
      {&RASTERDebug, [] { RASTERAdvance(nullptr); }, "RASTER error\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printedBy(c.refusedCall), "") << c.line;
    *c.debug = 1;
    EXPECT_EQ(printedBy(c.refusedCall), c.line);
    *c.debug = 0;
  }
}

}  // namespace
}  // namespace praxi
