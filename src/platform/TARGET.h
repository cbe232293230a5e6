// TARGET: the one place that says which machine the program is built for.
//
// The desktop builds run on SDL 1.2 (or SDL 1.2 over SDL2) with an audio
// thread. The browser build runs on Emscripten's own SDL 1.2, a JavaScript
// implementation that keeps every surface in a canvas, has no
// SDL_DisplayFormat, hands the audio callback its previous buffer instead of
// silence, and runs everything on one thread. Code that must differ asks
// these constants (with if constexpr), never the compiler's macros.
#pragma once

namespace praxi {

#ifdef __EMSCRIPTEN__
inline constexpr bool TARGET_BROWSER = true;
#else
inline constexpr bool TARGET_BROWSER = false;
#endif

}  // namespace praxi
