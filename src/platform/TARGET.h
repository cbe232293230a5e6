// TARGET: the one place that says which machine the program is built for.
//
// The desktop builds run on SDL 1.2 (or SDL 1.2 over SDL2) with an audio
// thread. The browser build runs on Emscripten's own SDL 1.2, a JavaScript
// implementation that keeps every surface in a canvas, has no
// SDL_DisplayFormat, hands the audio callback its previous buffer instead of
// silence, has no SDL event filter and no signals, and runs everything on
// one thread. The Windows build (MinGW-w64) has no POSIX signals, file
// modes or /proc: the console's control events stand in for the signals, and
// the few system calls of the tools differ (tools/common/System). Code that
// must differ asks TARGET_BROWSER or TARGET_WINDOWS (with if constexpr);
// only code the other target's headers cannot compile asks the macro.
#pragma once

#ifdef __EMSCRIPTEN__
#define PRAXI_TARGET_BROWSER 1
#else
#define PRAXI_TARGET_BROWSER 0
#endif

#ifdef _WIN32
#define PRAXI_TARGET_WINDOWS 1
#else
#define PRAXI_TARGET_WINDOWS 0
#endif

namespace praxi {

inline constexpr bool TARGET_BROWSER = PRAXI_TARGET_BROWSER != 0;
inline constexpr bool TARGET_WINDOWS = PRAXI_TARGET_WINDOWS != 0;

}  // namespace praxi
