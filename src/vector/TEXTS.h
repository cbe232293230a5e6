// TEXTS: the three built-in object texts, embedded at build time from
// font8.obj, font16.obj and clipart.obj beside this header (NUL-terminated,
// bytes above 127 kept as they are).
#pragma once

namespace praxi {

extern const char font8_TEXT[];    // 8 x 8 vector font, 256 glyphs
extern const char font16_TEXT[];   // 16 x 16 wire vector font, 256 glyphs
extern const char clipart_TEXT[];  // clip-art library, 87 pictures

}  // namespace praxi
