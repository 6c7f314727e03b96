// How many bytes a run-length compressed picture's bits take, found by walking its codes the way
// a decoder does, so that drawing it cannot read past the block that holds it. Leans on nothing
// but the code layout of the 4- and 8-bit run-length formats; does not decode a single pixel.
#pragma once

#include <span>

#include "classic/types.h"
#include "picture/dib_layout.h"

namespace picture {

// The length of the codes up to and including the end-of-bitmap code; invalid when the codes run
// past the end of bits before one is found. bitsPerPixel is 4 or 8.
Checked<DWORD> MeasureRunLengthBits(std::span<const BYTE> bits, int bitsPerPixel);

}  // namespace picture
