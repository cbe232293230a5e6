# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the
# -posix ones: the win32 thread model has no std::thread).
#
# The Windows builds of SDL2, sdl12-compat, libpng, libsndfile, GoogleTest
# and CLI11 live in one prefix that scripts/windows.sh builds from Debian's
# sources: PRAXI_WINDOWS_PREFIX (environment or cache). Programs built here
# run under Wine as the cross-compiling emulator, with the prefix's DLLs on
# Wine's path and a Wine prefix of their own (WINEPREFIX, default beside the
# dependency cache).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PRAXI_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRAXI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRAXI_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PRAXI_MINGW}-windres)

if(NOT PRAXI_WINDOWS_PREFIX AND DEFINED ENV{PRAXI_WINDOWS_PREFIX})
  set(PRAXI_WINDOWS_PREFIX $ENV{PRAXI_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRAXI_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${PRAXI_MINGW} ${PRAXI_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees the prefix's modules only, never the build machine's.
if(PRAXI_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${PRAXI_WINDOWS_PREFIX}/lib/pkgconfig)
endif()
set(ENV{PKG_CONFIG_PATH} "")

# The C and C++ runtimes and the thread library go into each program, so
# only the SDL (and, for the runner, libsndfile) DLLs travel with it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

if(DEFINED ENV{WINEPREFIX})
  set(_praxi_wine_prefix $ENV{WINEPREFIX})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_praxi_wine_prefix $ENV{XDG_CACHE_HOME}/praxi912/windows/wine)
else()
  set(_praxi_wine_prefix $ENV{HOME}/.cache/praxi912/windows/wine)
endif()
find_program(PRAXI_WINE NAMES wine wine64)
if(PRAXI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      /usr/bin/env WINEPREFIX=${_praxi_wine_prefix} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
      WINEPATH=${PRAXI_WINDOWS_PREFIX}/bin ${PRAXI_WINE})
endif()
