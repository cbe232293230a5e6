# The line benchmark compares with SDL_gfx (scripts/setup.sh --bench); only
# this program links it.
pkg_check_modules(SDLGFX REQUIRED IMPORTED_TARGET SDL_gfx)
target_link_libraries(imaging_bench PRIVATE PkgConfig::SDLGFX)
