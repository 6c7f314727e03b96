// The program's icon as window managers take it from a window: the value of the X property
// _NET_WM_ICON, pictures at 16, 32, 48 and 64 pixels, each as its width, its height, then its
// pixels row by row as 0xAARRGGBB. Drawn at build time from the project's icon
// (packaging/window_identity.cmake), so that a window has it wherever the program runs from,
// installed or not.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

std::span<const std::uint32_t> WindowIconCardinals();

}  // namespace platform
