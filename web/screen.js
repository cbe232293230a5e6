// The screen's unlock for the page, in place of Emscripten's SDL 1.2 one
// (linked with --js-library, which overrides the toolchain's functions).
//
// Emscripten's unlock copies the screen's memory into an ImageData of its
// own, then puts that into the canvas. Here the canvas takes the same bytes
// straight from the program's memory, through an ImageData over the screen's
// buffer: one copy of the picture a frame fewer. It applies where the bytes
// go to the canvas as they are (a 32-bit screen without a palette, the alpha
// not forced, which the entry sets up); every other case unlocks as before.
mergeInto(LibraryManager.library, {
  $praxiSdlUnlock: LibraryManager.library.SDL_UnlockSurface,

  SDL_UnlockSurface__deps: ['$praxiSdlUnlock'],
  SDL_UnlockSurface__proxy: 'sync',
  SDL_UnlockSurface__sig: 'vi',
  SDL_UnlockSurface: function(surf) {
    var surfData = SDL.surfaces[surf];
    var direct = surf == SDL.screen && surfData.locked == 1 && !SDL.defaults.opaqueFrontBuffer &&
                 !surfData.colors && !surfData.isFlagSet(0x00200000 /* SDL_HWPALETTE */);
    if (!direct) return praxiSdlUnlock(surf);
    surfData.locked = 0;
    // A view dies when the memory grows (its buffer is replaced): make it anew.
    var view = surfData.praxiView;
    if (!view || view.data.buffer !== HEAPU8.buffer) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, surfData.buffer, surfData.width * surfData.height * 4);
      view = surfData.praxiView = new ImageData(bytes, surfData.width, surfData.height);
    }
    surfData.ctx.putImageData(view, 0, 0);
  },
});
