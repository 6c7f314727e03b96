// The line rasteriser of line.h: the one-pixel classic line and the round-ended wide line. Writes
// surface rows directly and marks the touched area once per line.
#include "platform/raster/line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// Records the bounds of what a line writes, so the surface is marked once.
class PixelWriter {
public:
    PixelWriter(Surface& surface, const Rect& clip, Pixel color)
        : surface(surface), area(clip.Intersect(surface.Bounds())), color(color) {}
    ~PixelWriter() { surface.MarkChanged(touched); }

    const Rect& Area() const { return area; }
    void Put(int x, int y) {
        if (!area.Contains(x, y)) return;
        surface.Row(y)[x] = color;
        touched = touched.Union({x, y, x + 1, y + 1});
    }
    void PutSpan(int y, int left, int right) {  // right excluded
        left = std::max(left, area.left);
        right = std::min(right, area.right);
        if (y < area.top || y >= area.bottom || left >= right) return;
        const auto row = surface.Row(y);
        std::fill(row.begin() + left, row.begin() + right, color);
        touched = touched.Union({left, y, right, y + 1});
    }

private:
    Surface& surface;
    Rect area;
    Pixel color;
    Rect touched;
};

// Floor division for a positive divisor.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t divisor) {
    const std::int64_t quotient = numerator / divisor;
    return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}

void DrawThinLine(PixelWriter& writer, Point from, Point to) {
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t steps = std::llabs(major);
    if (steps == 0) return;
    const int majorStep = major > 0 ? 1 : -1;
    const int minorStep = minor >= 0 ? 1 : -1;
    const std::int64_t minorLength = std::llabs(minor);
    const int majorStart = xMajor ? from.x : from.y;
    const int minorStart = xMajor ? from.y : from.x;

    // Only the steps whose major coordinate lies inside the drawable area are worth visiting.
    const Rect& area = writer.Area();
    if (area.IsEmpty()) return;
    const int majorLow = xMajor ? area.left : area.top;
    const int majorHigh = (xMajor ? area.right : area.bottom) - 1;
    std::int64_t first = majorStep > 0 ? majorLow - majorStart : majorStart - majorHigh;
    std::int64_t last = majorStep > 0 ? majorHigh - majorStart : majorStart - majorLow;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);

    for (std::int64_t step = first; step <= last; ++step) {
        // Nearest to step * minor / major; a half rounds back toward the start.
        const std::int64_t offset = FloorDivide(2 * step * minorLength + steps - 1, 2 * steps);
        const int majorAt = majorStart + static_cast<int>(step) * majorStep;
        const int minorAt = minorStart + static_cast<int>(offset) * minorStep;
        if (xMajor)
            writer.Put(majorAt, minorAt);
        else
            writer.Put(minorAt, majorAt);
    }
}

// All geometry of the wide line in doubled units, where pixel centres and corners are integers:
// the centre of pixel x is 2x + 1 and its upper-left corner 2x.
class Capsule {
public:
    Capsule(Point from, Point to, int width) : radius(width) {
        const int shift = width % 2 == 1 ? 1 : 0;
        ax = 2 * static_cast<std::int64_t>(from.x) + shift;
        ay = 2 * static_cast<std::int64_t>(from.y) + shift;
        dx = 2 * static_cast<std::int64_t>(to.x) + shift - ax;
        dy = 2 * static_cast<std::int64_t>(to.y) + shift - ay;
    }

    // Whether the centre of pixel (x, y) lies within width / 2 of the segment, exactly.
    bool Covers(int x, int y) const {
        using Wide = __int128;  // squared lengths of 16-bit coordinates overflow 64 bits
        const std::int64_t px = 2 * static_cast<std::int64_t>(x) + 1 - ax;
        const std::int64_t py = 2 * static_cast<std::int64_t>(y) + 1 - ay;
        const Wide lengthSquared = Wide(dx) * dx + Wide(dy) * dy;
        const Wide along = Wide(px) * dx + Wide(py) * dy;
        const Wide radiusSquared = Wide(radius) * radius;
        if (lengthSquared == 0 || along <= 0) return Wide(px) * px + Wide(py) * py <= radiusSquared;
        if (along >= lengthSquared) {
            const std::int64_t qx = px - dx;
            const std::int64_t qy = py - dy;
            return Wide(qx) * qx + Wide(qy) * qy <= radiusSquared;
        }
        const Wide across = Wide(px) * dy - Wide(py) * dx;
        return across * across <= radiusSquared * lengthSquared;
    }

    // A pixel column of row y near the part of the segment closest to that row: if any pixel of
    // the row is covered, this one or a neighbour is.
    int SeedColumn(int y) const {
        const double centreY = 2.0 * y + 1;
        double t = dy == 0 ? 0.0 : (centreY - static_cast<double>(ay)) / static_cast<double>(dy);
        t = std::clamp(t, 0.0, 1.0);
        const double doubledX = static_cast<double>(ax) + t * static_cast<double>(dx);
        return static_cast<int>(std::lround((doubledX - 1.0) / 2.0));
    }

    // Rows the line can reach, inclusive.
    int TopRow() const {
        return static_cast<int>(FloorDivide(std::min(ay, ay + dy) - radius - 1, 2));
    }
    int BottomRow() const {
        return static_cast<int>(FloorDivide(std::max(ay, ay + dy) + radius, 2));
    }

private:
    std::int64_t ax, ay, dx, dy;
    std::int64_t radius;  // width / 2 in doubled units
};

void DrawWideLine(PixelWriter& writer, Point from, Point to, int width) {
    const Capsule capsule(from, to, width);
    const Rect& area = writer.Area();
    const int top = std::max(capsule.TopRow(), area.top);
    const int bottom = std::min(capsule.BottomRow(), area.bottom - 1);
    for (int y = top; y <= bottom; ++y) {
        const int seed = capsule.SeedColumn(y);
        int start = seed;
        if (!capsule.Covers(start, y)) {
            if (capsule.Covers(seed - 1, y))
                start = seed - 1;
            else if (capsule.Covers(seed + 1, y))
                start = seed + 1;
            else
                continue;
        }
        // A covered row is one run of pixels, because the capsule is convex.
        int left = start;
        int right = start;
        while (left > area.left && capsule.Covers(left - 1, y)) --left;
        while (right < area.right - 1 && capsule.Covers(right + 1, y)) ++right;
        writer.PutSpan(y, left, right + 1);
    }
}

}  // namespace

void DrawLine(Surface& surface, Point from, Point to, int width, Pixel color, const Rect& clip) {
    PixelWriter writer(surface, clip, color);
    if (width <= 1)
        DrawThinLine(writer, from, to);
    else
        DrawWideLine(writer, from, to, width);
}

}  // namespace platform
