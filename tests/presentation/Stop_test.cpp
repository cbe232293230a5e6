// The ways out besides the quit key: a close request or a stop signal ends
// the frame that sees it through the quit key's own path, the 32 blank
// presents and then an ordinary exit, with the status the request asks for.
// Each case runs in a fresh child process, which the exit ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RoutineHarness.h"
#include "StopRequests.h"
#include "imaging/IMG.h"
#include "platform/SDLQUIT.h"
#include "presentation/PRAXI912.h"

namespace praxi {
namespace {

int64_t litPixels() {
  int64_t lit = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(canvas->width) * canvas->height; ++i) lit += canvas->pixels[i] != 0;
  return lit;
}

// Exit handlers run at an ordinary exit only: this line proves the path.
void reportAtExit() {
  std::fprintf(stderr, "presents=%d lit=%lld\n", harness::presents, static_cast<long long>(litPixels()));
}

[[noreturn]] void frameAfter(const std::function<void()>& request) {
  harness::start();
  harness::reset();
  std::atexit(reportAtExit);
  IMGSetPixel(canvas, 0, 0, 0xFFFFFF);
  harness::press('g');  // a key in the same poll is not acted on: the stop comes first
  request();
  PRAXI912Frame(nullptr);
  std::fprintf(stderr, "the frame returned\n");
  std::_Exit(99);
}

TEST(Stop, CloseRequestOrSignalEndsTheFrameThroughTheBlankPauseAndExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string name;
    std::function<void()> request;
    int status;
  };
  std::vector<Case> cases = {
      {"close",
       [] {
         SDL_Event quit = {};
         quit.type = SDL_QUIT;
         SDLQUITFilter(&quit);
       },
       0},
  };
  for (const test::StopRequest& stop : test::stopRequests()) cases.push_back({stop.name, stop.make, stop.status});
  // The frame's own present, then the pause's 32, which leave the canvas black.
  for (const Case& c : cases)
    EXPECT_EXIT(frameAfter(c.request), testing::ExitedWithCode(c.status), "presents=33 lit=0\n") << c.name;
}

}  // namespace
}  // namespace praxi
