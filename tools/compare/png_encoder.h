// A painted Cairo image surface (RGB24) as PNG file bytes: the file Cairo's own PNG writer gives
// through libpng in all but how the image data is compressed (the same chunks, IDATs of 8192
// bytes and a white bKGD, and image data that inflates to the very rows libpng compresses, each
// row's filter chosen as libpng chooses it), but filtered and compressed in pieces on several
// threads, so that a large picture costs a fraction of one thread's compression. The bytes are
// the same however many threads make them. Leans on zlib and Cairo's image data; knows nothing of
// what the picture shows.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/kernel/result.h"

// threads: how many may work on it at once, the calling thread among them (1: that one alone).
platform::Result<std::string> EncodePng(cairo_surface_t* surface, unsigned threads);
