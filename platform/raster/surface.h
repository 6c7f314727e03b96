// A 32-bit pixel surface in memory, the target of all drawing. Pixels are 0x00RRGGBB, rows top
// to bottom, x to the right; nothing here knows of windows, contexts or displays.
//
// A surface remembers the area changed since its owner last took it, so that a display backend
// presents only what drawing touched.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

using Pixel = std::uint32_t;

constexpr Pixel MakePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (Pixel{red} << 16) | (Pixel{green} << 8) | Pixel{blue};
}
constexpr std::uint8_t PixelRed(Pixel pixel) { return static_cast<std::uint8_t>(pixel >> 16); }
constexpr std::uint8_t PixelGreen(Pixel pixel) { return static_cast<std::uint8_t>(pixel >> 8); }
constexpr std::uint8_t PixelBlue(Pixel pixel) { return static_cast<std::uint8_t>(pixel); }

// A half-open rectangle: left and top inside, right and bottom outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr Rect Intersect(const Rect& other) const;
    constexpr Rect Union(const Rect& other) const;
    constexpr Rect Offset(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect Rect::Intersect(const Rect& other) const {
    Rect result{left > other.left ? left : other.left, top > other.top ? top : other.top,
                right < other.right ? right : other.right,
                bottom < other.bottom ? bottom : other.bottom};
    return result.IsEmpty() ? Rect{} : result;
}

constexpr Rect Rect::Union(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {left < other.left ? left : other.left, top < other.top ? top : other.top,
            right > other.right ? right : other.right,
            bottom > other.bottom ? bottom : other.bottom};
}

class Surface {
public:
    Surface(int width, int height, Pixel fill = 0);

    int Width() const { return width; }
    int Height() const { return height; }
    Rect Bounds() const { return {0, 0, width, height}; }

    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Writes a pixel when it lies inside the surface and the clip; marks it changed.
    void Plot(int x, int y, Pixel pixel, const Rect& clip);
    void FillRect(const Rect& rect, Pixel pixel, const Rect& clip);

    std::span<Pixel> Row(int y) {
        return {pixels.data() + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width)};
    }
    std::span<const Pixel> Row(int y) const {
        return {pixels.data() + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width)};
    }
    std::span<const Pixel> Pixels() const { return pixels; }

    // Code that writes rows directly reports what it changed.
    void MarkChanged(const Rect& rect) { changed = changed.Union(rect.Intersect(Bounds())); }
    // The area changed since the last call, which starts a new empty one.
    Rect TakeChanged();
    Rect PeekChanged() const { return changed; }

    // Whole-pixel enlargement for screenshots, slides and high-density screens.
    Surface Scaled(int factor) const;

private:
    int width;
    int height;
    std::vector<Pixel> pixels;
    Rect changed;
};

}  // namespace platform
