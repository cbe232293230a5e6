// The stop requests a test can make of its own process, each with the exit
// status it asks for: raised signals on the desktop; on Windows, which has
// no such signals, the console's control events, handed to SDLQUIT's
// handler as Windows hands them (on a thread of its own there).
#pragma once
#include <csignal>
#include <string>
#include <vector>

#include "platform/SDLQUIT.h"
#include "platform/TARGET.h"

#if PRAXI_TARGET_WINDOWS
#include <windows.h>
#endif

namespace praxi::test {

struct StopRequest {
  std::string name;
  void (*make)();
  int status;
};

// Three requests of three different statuses.
inline std::vector<StopRequest> stopRequests() {
#if PRAXI_TARGET_WINDOWS
  return {
      {"Ctrl-C", [] { SDLQUITConsoleEvent(CTRL_C_EVENT); }, 130},
      {"Ctrl-Break", [] { SDLQUITConsoleEvent(CTRL_BREAK_EVENT); }, 149},
      {"the console closed", [] { SDLQUITConsoleEvent(CTRL_CLOSE_EVENT); }, 129},
  };
#else
  return {
      {"SIGINT", [] { std::raise(SIGINT); }, 130},
      {"SIGTERM", [] { std::raise(SIGTERM); }, 143},
      {"SIGHUP", [] { std::raise(SIGHUP); }, 129},
  };
#endif
}

}  // namespace praxi::test
