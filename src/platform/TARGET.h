// TARGET: the one place that says which machine the program is built for.
//
// The desktop builds run on SDL 1.2 (or SDL 1.2 over SDL2) with an audio
// thread. The browser build runs on Emscripten's own SDL 1.2, a JavaScript
// implementation that keeps every surface in a canvas, has no
// SDL_DisplayFormat, hands the audio callback its previous buffer instead of
// silence, has no SDL event filter and no signals, and runs everything on
// one thread. Code that must differ asks TARGET_BROWSER (with if constexpr);
// only code the other target's headers cannot compile asks the macro.
#pragma once

#ifdef __EMSCRIPTEN__
#define PRAXI_TARGET_BROWSER 1
#else
#define PRAXI_TARGET_BROWSER 0
#endif

namespace praxi {

inline constexpr bool TARGET_BROWSER = PRAXI_TARGET_BROWSER != 0;

}  // namespace praxi
