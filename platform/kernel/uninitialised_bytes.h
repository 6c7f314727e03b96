// Storage for the memory services' blocks whose bytes are left as they come, as the classic
// allocators leave a block asked for without zero-filling. Spelled out rather than
// std::make_unique_for_overwrite, which the C++ library of the browser build predates.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// Throws std::bad_alloc as new does.
inline std::unique_ptr<std::byte[]> UninitialisedBytes(std::size_t size) {
    return std::unique_ptr<std::byte[]>(new std::byte[size]);
}

}  // namespace platform
