// A painted Cairo image surface (RGB24) as PNG file bytes: byte for byte what Cairo's own PNG
// writer gives through libpng (each row's filter chosen as libpng chooses it, zlib at its default
// level with the filtered strategy, IDAT chunks of 8192 bytes, a white bKGD), but with the rows
// filtered on several threads while the calling thread compresses those already filtered, so
// that a large picture costs about its compression alone. Leans on zlib and Cairo's image data;
// knows nothing of what the picture shows.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/kernel/result.h"

// threads: how many may work on it at once, the calling thread among them (1: that one alone).
platform::Result<std::string> EncodePng(cairo_surface_t* surface, unsigned threads);
