// Png: writes 0x00RRGGBB pixel arrays as 8-bit RGB PNG files (libpng).
#pragma once
#include <cstdint>
#include <string>

namespace praxi {

// Writes width x height pixels, row-major; false (and a line on stderr) on failure.
bool writePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels);

}  // namespace praxi
