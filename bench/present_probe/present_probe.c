/* present_probe: an LD_PRELOAD library that timestamps the video mode and
 * every present of an SDL 1.2 program, for the start-up, frame-time and
 * present-cost figures of scripts/bench.sh.
 *
 * PRAXI_PROBE_OUT names the file that receives one line per event, "KIND
 * NANOSECONDS" on CLOCK_REALTIME: "mode" when SDL_SetVideoMode returns,
 * "present" just before SDL's own SDL_UpdateRect or SDL_Flip runs and
 * "shown" when it returns. Everything up to the first present is written at
 * once (a start-up run is killed right after it); the rest is kept in
 * memory and written at exit. Depends only on the C library and the
 * dynamic loader. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

struct Stamp {
  char kind; /* 'm' mode, 'p' present, 's' shown */
  uint64_t ns;
};

static struct Stamp* stamps;
static size_t count, capacity, written;

static uint64_t nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

static void writeStamps(void) {
  const char* path = getenv("PRAXI_PROBE_OUT");
  FILE* out = path ? fopen(path, written ? "a" : "w") : NULL;
  if (!out) return;
  for (; written < count; ++written) {
    const struct Stamp* s = &stamps[written];
    fprintf(out, "%s %llu\n",
            s->kind == 'm'   ? "mode"
            : s->kind == 'p' ? "present"
                             : "shown",
            (unsigned long long)s->ns);
  }
  fclose(out);
}

static void record(char kind) {
  const uint64_t t = nowNs();
  if (count == capacity) {
    const size_t grown = capacity ? capacity * 2 : 8192;
    struct Stamp* more = realloc(stamps, grown * sizeof *stamps);
    if (!more) return;
    stamps = more;
    capacity = grown;
  }
  stamps[count].kind = kind;
  stamps[count++].ns = t;
  if (kind == 'p' && written == 0) writeStamps();
}

__attribute__((destructor)) static void flushStamps(void) { writeStamps(); }

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  static SDL_Surface* (*real)(int, int, int, Uint32);
  if (!real) real = (SDL_Surface * (*)(int, int, int, Uint32)) dlsym(RTLD_NEXT, "SDL_SetVideoMode");
  SDL_Surface* screen = real(width, height, bpp, flags);
  record('m');
  return screen;
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  static void (*real)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
  if (!real) real = (void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT, "SDL_UpdateRect");
  record('p');
  real(screen, x, y, w, h);
  record('s');
}

int SDL_Flip(SDL_Surface* screen) {
  static int (*real)(SDL_Surface*);
  if (!real) real = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
  record('p');
  const int result = real(screen);
  record('s');
  return result;
}
