// SDLQUIT: what each stop request records. Every case runs in a fresh child
// process, since the first request is kept for the rest of a process; the
// child exits with the recorded status (SDLQUIT_NONE shows as 255).
#include "platform/SDLQUIT.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "StopRequests.h"
#include "System.h"

namespace praxi {
namespace {

SDL_Event eventOf(uint8_t type) {
  SDL_Event event = {};
  event.type = type;
  return event;
}

[[noreturn]] void exitWithStatus() { std::exit(SDLQUITStatus() & 0xFF); }

TEST(SDLQUIT, EachRequestRecordsItsExitStatusAndTheFirstOneStays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string name;
    std::function<void()> request;
    int status;
  };
  const SDL_Event quit = eventOf(SDL_QUIT);
  const std::vector<test::StopRequest> stops = test::stopRequests();  // SIGINT, SIGTERM, SIGHUP or their stand-ins
  std::vector<Case> cases = {{"nothing", [] {}, 255}};
  for (const test::StopRequest& stop : stops) cases.push_back({stop.name, stop.make, stop.status});
  cases.push_back({"close", [&] { SDLQUITFilter(&quit); }, 0});
  cases.push_back({"close, then " + stops[1].name, [&] { SDLQUITFilter(&quit), stops[1].make(); }, 0});
  cases.push_back({stops[2].name + ", then " + stops[0].name + " and close",
                   [&] { stops[2].make(), stops[0].make(), SDLQUITFilter(&quit); }, stops[2].status});
  for (const Case& c : cases) {
    EXPECT_EXIT((SDLQUITWatchSignals(), SDLQUITWatchClose(), c.request(), exitWithStatus()),
                testing::ExitedWithCode(c.status), "")
        << c.name;
  }
}

// As SDL leaves them: nohup and a script's background jobs mean these to be
// ignored. (Windows starts no process with signals ignored.)
#if !PRAXI_TARGET_WINDOWS
TEST(SDLQUIT, SignalsIgnoredAtStartStayIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT((std::signal(signal, SIG_IGN), SDLQUITWatchSignals(), std::raise(signal), exitWithStatus()),
                testing::ExitedWithCode(255), "")
        << signal;
  }
}
#endif

int passedOn = 0;
int SDLCALL earlierFilter(const SDL_Event* event) { return passedOn += 1, event->type != SDL_MOUSEMOTION; }

TEST(SDLQUIT, FilterDropsTheCloseRequestAndPassesTheRestThroughAnEarlierFilter) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto body = [] {
    SDL_SetEventFilter(earlierFilter);
    SDLQUITWatchClose();
    SDLQUITWatchClose();  // a second watch must not chain the filter to itself
    const SDL_Event key = eventOf(SDL_KEYDOWN), motion = eventOf(SDL_MOUSEMOTION), quit = eventOf(SDL_QUIT);
    const bool filtered = SDL_GetEventFilter() == SDLQUITFilter && SDLQUITFilter(&key) == 1 &&
                          SDLQUITFilter(&motion) == 0 && passedOn == 2 && SDLQUITStatus() == SDLQUIT_NONE &&
                          SDLQUITFilter(&quit) == 0 && passedOn == 2;
    std::exit(filtered ? SDLQUITStatus() : 1);
  };
  EXPECT_EXIT(body(), testing::ExitedWithCode(0), "");
}

// The filter goes in once SDL's video runs (the classic SDL 1.2 clears it as
// its video starts); a close request queued before that still counts, and
// every other event stays queued for the keyboard.
TEST(SDLQUIT, ACloseRequestQueuedBeforeTheFilterCounts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto body = [] {
    system::setEnvironment("SDL_VIDEODRIVER", "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) std::exit(1);
    SDL_Event quit = eventOf(SDL_QUIT), key = eventOf(SDL_KEYDOWN), left = {};
    SDL_PushEvent(&quit);
    SDL_PushEvent(&key);
    SDLQUITWatchClose();
    const bool keyStays = SDL_PollEvent(&left) == 1 && left.type == SDL_KEYDOWN && SDL_PollEvent(&left) == 0;
    std::exit(keyStays ? SDLQUITStatus() : 1);
  };
  EXPECT_EXIT(body(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace praxi
