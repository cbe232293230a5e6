// Png: writes 0x00RRGGBB pixel arrays as 8-bit RGB PNG files and reads them
// back (libpng).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace praxi {

// Writes width x height pixels, row-major, through OutputFile: the file is whole,
// or it is not there and one line on stderr says why (false).
bool writePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels);

// Reads any PNG as 0x00RRGGBB words, row-major; false when it cannot.
bool readPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels);

}  // namespace praxi
