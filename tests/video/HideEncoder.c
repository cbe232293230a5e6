/* Preloaded into the runner by the tests: hides the encoder named by
   PRAXI_HIDE_ENCODER, as if the local libavcodec had been built without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

struct AVCodec;

const struct AVCodec* avcodec_find_encoder_by_name(const char* name) {
  const struct AVCodec* (*real)(const char*) =
      (const struct AVCodec* (*)(const char*))dlsym(RTLD_NEXT, "avcodec_find_encoder_by_name");
  const char* hidden = getenv("PRAXI_HIDE_ENCODER");
  if (hidden && name && strcmp(hidden, name) == 0) return NULL;
  return real(name);
}
