// The DIB copy and stretch of dib_blit.h: find the rows and columns that are both in the picture
// and visible, decode only those, and write surface rows directly. Arithmetic on caller
// coordinates is done in 64 bits, so that absurd arguments draw nothing rather than overflow.
#include "platform/raster/dib_blit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster/dib_decode.h"
#include "platform/raster/dib_format.h"

namespace platform {

namespace {

using Wide = long long;

// Coordinates formed in 64 bits can exceed an int; clamping to this limit before the cast keeps
// far-off edges on their own side instead of wrapping round.
constexpr Wide COORDINATE_LIMIT = Wide{1} << 30;

Rect MakeRect(Wide left, Wide top, Wide right, Wide bottom) {
    const auto clamp = [](Wide value) {
        return static_cast<int>(std::clamp(value, -COORDINATE_LIMIT, COORDINATE_LIMIT));
    };
    return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

// Plain division rounds towards zero, so -1 / 2 would give 0; this gives -1. The correction
// applies only when there is a remainder and the signs differ.
Wide FloorDivide(Wide numerator, Wide divisor) {
    const Wide quotient = numerator / divisor;
    return (numerator % divisor != 0 && (numerator < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Writes the pixels a compressed picture set, leaving the others alone.
void CopyWritten(const DecodedPicture& picture, int row, int firstColumn, int count,
                 Pixel* target) {
    // One index serves the whole run, which relies on a row's pixels lying side by side in both
    // arrays.
    const std::size_t start = picture.IndexOf(row, firstColumn);
    for (int i = 0; i < count; ++i) {
        if (picture.written[start + i]) target[i] = picture.pixels[start + i];
    }
}

// The bits pointer is borrowed from the caller and must stay valid while the picture is drawn.
// Whether decoded is set selects the drawing path in both functions below.
struct Picture {
    DibFormat format;
    const std::uint8_t* bits;
    std::optional<DecodedPicture> decoded;  // compressed pictures only
};

// Run-length data has no fixed stride by which to reach a given row, so it is decoded whole here,
// before any clipping. Other encodings are only pointed at, and their rows are decoded as they are
// drawn.
std::optional<Picture> OpenPicture(const void* header, const void* bits) {
    auto format = ReadDibFormat(header);
    if (!format || !bits) return std::nullopt;
    Picture picture{format.Value(), static_cast<const std::uint8_t*>(bits), std::nullopt};
    const DibEncoding encoding = picture.format.encoding;
    if (encoding == DibEncoding::Rle8 || encoding == DibEncoding::Rle4) {
        picture.decoded = DecodeRle(picture.format, picture.bits);
    }
    return picture;
}

}  // namespace

// Clipping happens in two stages. The source rectangle, the picture and the scan band first fix
// the row range, which alone gives the return value; the clip and the surface then narrow what is
// drawn. Keep the stages apart, or hidden rows would drop out of the count.
int CopyDib(Surface& surface, const Rect& clip, const void* header, const void* bits,
            const DibCopy& copy) {
    if (copy.width <= 0 || copy.height <= 0 || copy.startScan < 0 || copy.scanCount <= 0) return 0;
    const std::optional<Picture> picture = OpenPicture(header, bits);
    if (!picture) return 0;
    const DibFormat& format = picture->format;
    const Wide height = format.height;

    // Rows counted from the top of the picture.
    const Wide sourceTop = height - copy.sourceY - copy.height;
    // With a picture 10 rows high, sourceY 2 and copy height 3, sourceTop is 5 and the rows are 5
    // to 7, rowHigh being excluded. A source rectangle reaching above the picture makes sourceTop
    // negative, which is cut to 0 here.
    Wide rowLow = std::max<Wide>(sourceTop, 0);
    Wide rowHigh = std::min<Wide>(sourceTop + copy.height, height);
    const Wide scanEnd = std::min<Wide>(Wide{copy.startScan} + copy.scanCount, height);
    // The band is in storage order while the rows count from the top, so a bottom-up picture needs
    // it mirrored. With height 10, startScan 2 and scanCount 3, scanEnd is 5 and the band covers
    // rows 5 to 7; top-down it would cover rows 2 to 4.
    if (format.topDown) {
        rowLow = std::max<Wide>(rowLow, copy.startScan);
        rowHigh = std::min(rowHigh, scanEnd);
    } else {
        rowLow = std::max(rowLow, height - scanEnd);
        rowHigh = std::min<Wide>(rowHigh, height - copy.startScan);
    }
    if (rowLow >= rowHigh) return 0;
    const Wide columnLow = std::max<Wide>(copy.sourceX, 0);
    const Wide columnHigh = std::min<Wide>(Wide{copy.sourceX} + copy.width, format.width);

    const Rect area = clip.Intersect(surface.Bounds());
    const Wide shiftX = Wide{copy.destX} - copy.sourceX;  // destination x of a picture column
    const Wide shiftY = Wide{copy.destY} - sourceTop;     // destination y of a picture row
    // The visible area is carried back into picture coordinates by subtracting the shifts, so one
    // range satisfies both. With destX 10 and sourceX 4 the shift is 6, and an area starting at x
    // 12 starts at column 6.
    const Wide firstColumn = std::max(columnLow, area.left - shiftX);
    const Wide lastColumn = std::min(columnHigh, area.right - shiftX);  // excluded
    const Wide firstRow = std::max(rowLow, area.top - shiftY);
    const Wide lastRow = std::min(rowHigh, area.bottom - shiftY);  // excluded
    if (firstColumn < lastColumn && firstRow < lastRow) {
        const int count = static_cast<int>(lastColumn - firstColumn);
        const int x = static_cast<int>(firstColumn + shiftX);
        for (Wide row = firstRow; row < lastRow; ++row) {
            Pixel* target = surface.Row(static_cast<int>(row + shiftY)).data() + x;
            if (picture->decoded) {
                CopyWritten(*picture->decoded, static_cast<int>(row), static_cast<int>(firstColumn),
                            count, target);
            } else {
                // The bits begin at scan line startScan, so the offset is counted from there. The
                // compressed branch needs no such correction, as its picture was decoded whole.
                const Wide scan = format.ScanOfRow(static_cast<int>(row)) - copy.startScan;
                DecodeColumns(format, picture->bits + scan * format.stride,
                              static_cast<int>(firstColumn), count, target);
            }
        }
        surface.MarkChanged(MakeRect(firstColumn + shiftX, firstRow + shiftY, lastColumn + shiftX,
                                     lastRow + shiftY));
    }
    // Columns do not enter the count: a copy lying wholly beside the picture still returns its
    // rows.
    return static_cast<int>(rowHigh - rowLow);
}

// Works backwards from the destination: each visible pixel looks up its source pixel. The column
// lookup is the same for every line, so it is computed once, while the row is worked out per line.
int StretchDib(Surface& surface, const Rect& clip, const void* header, const void* bits,
               const DibStretch& stretch) {
    if (stretch.destWidth <= 0 || stretch.destHeight <= 0 || stretch.sourceWidth <= 0 ||
        stretch.sourceHeight <= 0) {
        return 0;
    }
    const std::optional<Picture> picture = OpenPicture(header, bits);
    if (!picture) return 0;
    const DibFormat& format = picture->format;

    const Wide sourceTop = Wide{format.height} - stretch.sourceY - stretch.sourceHeight;
    // There is no scan band here, so the bits must start at the picture's first stored scan line.
    const Wide drawnRows = std::min<Wide>(sourceTop + stretch.sourceHeight, format.height) -
                           std::max<Wide>(sourceTop, 0);
    if (drawnRows <= 0) return 0;

    const Rect destination =
        MakeRect(stretch.destX, stretch.destY, Wide{stretch.destX} + stretch.destWidth,
                 Wide{stretch.destY} + stretch.destHeight);
    const Rect area = clip.Intersect(surface.Bounds()).Intersect(destination);
    if (area.IsEmpty()) return static_cast<int>(drawnRows);

    // The source column of every visible destination column; -1 where it falls off the picture.
    std::vector<int> sourceColumns(static_cast<std::size_t>(area.Width()));
    // The bounds start inverted, so the first column inside the picture sets both, and a
    // columnHigh still at -1 means there was none.
    int columnLow = format.width;
    int columnHigh = -1;
    // Reducing 6 source columns to 3 takes offsets 0, 2 and 4; enlarging 2 to 6 takes 0, 0, 0, 1,
    // 1, 1.
    for (int x = area.left; x < area.right; ++x) {
        const Wide column =
            stretch.sourceX +
            FloorDivide(Wide{x - stretch.destX} * stretch.sourceWidth, stretch.destWidth);
        const bool inside = column >= 0 && column < format.width;
        sourceColumns[static_cast<std::size_t>(x - area.left)] =
            inside ? static_cast<int>(column) : -1;
        if (inside) {
            columnLow = std::min(columnLow, static_cast<int>(column));
            columnHigh = std::max(columnHigh, static_cast<int>(column));
        }
    }
    // Must come before the buffer below, whose size would otherwise be computed from the inverted
    // bounds as a negative number.
    if (columnHigh < 0) return static_cast<int>(drawnRows);

    // Holds just the columns from columnLow to columnHigh, so it is indexed by column - columnLow.
    std::vector<Pixel> sourceRow(static_cast<std::size_t>(columnHigh - columnLow + 1));
    // No row that reaches the comparison is negative, so -1 forces the first one to be decoded.
    Wide decodedRow = -1;
    Rect touched;
    for (int y = area.top; y < area.bottom; ++y) {
        const Wide row = sourceTop + FloorDivide(Wide{y - stretch.destY} * stretch.sourceHeight,
                                                 stretch.destHeight);
        if (row < 0 || row >= format.height) continue;
        const auto target = surface.Row(y);
        if (picture->decoded) {
            const DecodedPicture& decoded = *picture->decoded;
            for (int x = area.left; x < area.right; ++x) {
                const int column = sourceColumns[static_cast<std::size_t>(x - area.left)];
                if (column < 0) continue;
                const std::size_t at = decoded.IndexOf(static_cast<int>(row), column);
                if (decoded.written[at]) target[x] = decoded.pixels[at];
            }
        } else {
            // An enlargement repeats source rows on consecutive lines; stretching 2 rows to 6
            // decodes each once and reuses it for three lines.
            if (row != decodedRow) {
                const Wide scan = format.ScanOfRow(static_cast<int>(row));
                DecodeColumns(format, picture->bits + scan * format.stride, columnLow,
                              static_cast<int>(sourceRow.size()), sourceRow.data());
                decodedRow = row;
            }
            for (int x = area.left; x < area.right; ++x) {
                const int column = sourceColumns[static_cast<std::size_t>(x - area.left)];
                if (column >= 0)
                    target[x] = sourceRow[static_cast<std::size_t>(column - columnLow)];
            }
        }
        // Skipped lines are not added, but a drawn line counts across the full area width, even
        // where its columns fall off the picture.
        touched = touched.Union({area.left, y, area.right, y + 1});
    }
    surface.MarkChanged(touched);
    return static_cast<int>(drawnRows);
}

}  // namespace platform
