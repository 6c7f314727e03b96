// Writes an 8-bit picture with a 256-entry colour table as a Windows BMP file: the 14-byte file
// header, a plain 40-byte information header, the colour table and bottom-up scan lines padded
// to four bytes. Writes the bytes itself, little-endian, leaning on no platform header; reads
// nothing and draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tone_ramp.h"

namespace background {

// indices holds width x height entries, rows top to bottom. Returns false when the file cannot be
// written, with the reason in error.
bool WriteIndexedBmp(const std::string& path, int width, int height,
                     const std::array<Color, TONE_COUNT>& palette,
                     const std::vector<std::uint8_t>& indices, std::string& error);

}  // namespace background
