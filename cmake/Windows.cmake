# The Windows build (cmake/mingw-w64.cmake): SDL 1.2 is sdl12-compat from the
# dependency prefix. Its pkg-config file would hand every program SDLmain and
# the window subsystem, so the library gets SDL alone and only the
# deliverables get SDLmain (praxi_window_program).
find_path(PRAXI_SDL_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL REQUIRED)
find_library(PRAXI_SDL_LIBRARY NAMES SDL REQUIRED)
find_library(PRAXI_SDLMAIN_LIBRARY NAMES SDLmain REQUIRED)
add_library(praxi_sdl INTERFACE)
target_include_directories(praxi_sdl INTERFACE ${PRAXI_SDL_INCLUDE_DIR})
target_link_libraries(praxi_sdl INTERFACE ${PRAXI_SDL_LIBRARY})
set(PRAXI_SDL praxi_sdl)
# The runner links zlib (through libpng) into itself, as it does libpng.
set(ZLIB_USE_STATIC_LIBS ON)
