// The PNG encoder of png_encoder.h. The image data is cut into pieces of whole rows, the same
// pieces however many threads there are, so that the file does not depend on the machine: each
// piece is filtered and compressed on its own, by whichever thread takes it next, as a stretch
// of raw deflate that sees the 32 KiB of filtered rows before it as its dictionary and ends on a
// byte boundary (a sync flush), the last one ending the stream. Joined behind zlib's header and
// followed by the checksum of all the rows, they make one zlib stream that inflates to exactly
// the rows libpng would have compressed, at nearly the size one stream would have.
#include "tools/compare/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t IDAT_BYTES = 8192;  // libpng's compression buffer, one IDAT when full
constexpr std::size_t PIXEL_BYTES = 3;
constexpr std::size_t WINDOW_BYTES = 32768;
// About this much of filtered rows to a piece: enough pieces for every core on a large picture,
// few enough that what each adds (a dictionary, a flush) stays small.
constexpr std::size_t PIECE_BYTES = 96 * 1024;

enum Filter : std::uint8_t { NONE, SUB, UP, AVERAGE, PAETH };

// How far a filtered byte lies from zero, counting 128 and above as negative: libpng's measure of
// a filter, the smallest sum over the row winning.
unsigned Distance(std::uint8_t value) { return value < 128 ? value : 256u - value; }

int Paeth(int left, int above, int aboveLeft) {
    const int towardsLeft = std::abs(above - aboveLeft);
    const int towardsAbove = std::abs(left - aboveLeft);
    const int towardsBoth = std::abs(left + above - 2 * aboveLeft);
    if (towardsLeft <= towardsAbove && towardsLeft <= towardsBoth) return left;
    return towardsAbove <= towardsBoth ? above : aboveLeft;
}

// The row filtered each way, and which way libpng keeps: the smallest sum of distances, the
// earlier filter on a tie, none first.
class RowFilter {
public:
    explicit RowFilter(std::size_t rowBytes) : rowBytes(rowBytes) {
        for (std::size_t way = SUB; way <= PAETH; ++way) candidates[way].resize(rowBytes);
    }

    // out: the filter's byte, then the row filtered. Each way in a loop of its own over the
    // bytes, which the compiler turns into vector code.
    void Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
        const std::size_t left = std::min(PIXEL_BYTES, rowBytes);
        std::uint8_t* sub = candidates[SUB].data();
        std::uint8_t* up = candidates[UP].data();
        std::uint8_t* average = candidates[AVERAGE].data();
        std::uint8_t* paeth = candidates[PAETH].data();
        for (std::size_t index = 0; index < left; ++index) {
            sub[index] = row[index];
            average[index] = static_cast<std::uint8_t>(row[index] - (above[index] >> 1));
            paeth[index] = static_cast<std::uint8_t>(row[index] - above[index]);
        }
        for (std::size_t index = left; index < rowBytes; ++index)
            sub[index] = static_cast<std::uint8_t>(row[index] - row[index - PIXEL_BYTES]);
        for (std::size_t index = 0; index < rowBytes; ++index)
            up[index] = static_cast<std::uint8_t>(row[index] - above[index]);
        for (std::size_t index = left; index < rowBytes; ++index) {
            average[index] = static_cast<std::uint8_t>(
                row[index] - ((row[index - PIXEL_BYTES] + above[index]) >> 1));
        }
        for (std::size_t index = left; index < rowBytes; ++index) {
            paeth[index] =
                static_cast<std::uint8_t>(row[index] - Paeth(row[index - PIXEL_BYTES], above[index],
                                                             above[index - PIXEL_BYTES]));
        }
        std::size_t best = NONE;
        std::size_t least = Distances(row);
        for (std::size_t way = SUB; way <= PAETH; ++way) {
            const std::size_t sum = Distances(candidates[way].data());
            if (sum < least) {
                least = sum;
                best = way;
            }
        }
        out[0] = static_cast<std::uint8_t>(best);
        std::memcpy(out + 1, best == NONE ? row : candidates[best].data(), rowBytes);
    }

private:
    std::size_t Distances(const std::uint8_t* bytes) const {
        std::size_t sum = 0;
        for (std::size_t index = 0; index < rowBytes; ++index) sum += Distance(bytes[index]);
        return sum;
    }

    std::size_t rowBytes;
    // Indexed by filter; none's is the row itself.
    std::array<std::vector<std::uint8_t>, 5> candidates;
};

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void AppendChunk(std::string& out, const char* type, const std::uint8_t* data, std::size_t size) {
    AppendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), size);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(size + 4))));
}

// The image's rows as PNG's filtered rows (each its filter's byte, then the row filtered).
class FilteredRows {
public:
    FilteredRows(const unsigned char* data, int stride, int width, int height)
        : data(data),
          stride(stride),
          width(width),
          height(height),
          rowBytes(PIXEL_BYTES * static_cast<std::size_t>(width)) {}

    std::size_t Height() const { return static_cast<std::size_t>(height); }
    std::size_t FilteredBytes() const { return rowBytes + 1; }

    // Rows [first, end) filtered, appended to out.
    void Filter(std::size_t first, std::size_t end, std::vector<std::uint8_t>& out) const {
        RowFilter filter(rowBytes);
        std::vector<std::uint8_t> above(rowBytes), row(rowBytes);
        RgbRow(static_cast<int>(first) - 1, above);
        const std::size_t at = out.size();
        out.resize(at + (end - first) * FilteredBytes());
        for (std::size_t index = first; index < end; ++index) {
            RgbRow(static_cast<int>(index), row);
            filter.Filter(row.data(), above.data(),
                          out.data() + at + (index - first) * FilteredBytes());
            std::swap(above, row);
        }
    }

private:
    // Cairo's RGB24 words, 0xXXRRGGBB in the machine's order, as PNG's RGB bytes; a row above
    // the first is zeros, as libpng starts.
    void RgbRow(int y, std::vector<std::uint8_t>& out) const {
        if (y < 0) {
            std::fill(out.begin(), out.end(), 0);
            return;
        }
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = words[x];
            out[PIXEL_BYTES * x] = static_cast<std::uint8_t>(word >> 16);
            out[PIXEL_BYTES * x + 1] = static_cast<std::uint8_t>(word >> 8);
            out[PIXEL_BYTES * x + 2] = static_cast<std::uint8_t>(word);
        }
    }

    const unsigned char* data;
    int stride;
    int width;
    int height;
    std::size_t rowBytes;
};

// One piece compressed: raw deflate as libpng sets zlib up for a filtered picture (the default
// level, the filtered strategy, a 32 KiB window), and the Adler-32 of the piece's rows.
struct Piece {
    std::string compressed;
    uLong adler = 0;
    std::size_t bytes = 0;
    bool failed = false;
};

Piece CompressPiece(const FilteredRows& rows, std::size_t first, std::size_t end, bool last) {
    Piece piece;
    // The rows before the piece that fill deflate's window, filtered again here rather than
    // waited for, so that every piece starts at once.
    const std::size_t windowRows = (WINDOW_BYTES + rows.FilteredBytes() - 1) / rows.FilteredBytes();
    const std::size_t from = first > windowRows ? first - windowRows : 0;
    std::vector<std::uint8_t> filtered;
    rows.Filter(from, end, filtered);
    const std::size_t before = (first - from) * rows.FilteredBytes();
    const std::size_t dictionary = std::min(before, WINDOW_BYTES);
    piece.bytes = filtered.size() - before;
    piece.adler =
        adler32(adler32(0, nullptr, 0), filtered.data() + before, static_cast<uInt>(piece.bytes));

    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) {
        piece.failed = true;
        return piece;
    }
    if (dictionary != 0 && deflateSetDictionary(&stream, filtered.data() + before - dictionary,
                                                static_cast<uInt>(dictionary)) != Z_OK)
        piece.failed = true;
    stream.next_in = filtered.data() + before;
    stream.avail_in = static_cast<uInt>(piece.bytes);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    while (!piece.failed) {
        std::array<Bytef, 65536> out;
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR) piece.failed = true;
        piece.compressed.append(reinterpret_cast<const char*>(out.data()),
                                out.size() - stream.avail_out);
        if (last ? status == Z_STREAM_END : stream.avail_out != 0) break;
    }
    deflateEnd(&stream);
    return piece;
}

// zlib's two header bytes for a 32 KiB window at the default level, then the pieces in order and
// the Adler-32 of all the rows; empty when a piece failed.
std::string JoinPieces(const std::vector<Piece>& pieces) {
    std::uint32_t header = 0x78u << 8 | 2u << 6;  // deflate, 32 KiB; "default" level
    header += 31 - header % 31;
    std::string stream;
    stream += static_cast<char>(header >> 8);
    stream += static_cast<char>(header & 0xFF);
    uLong adler = adler32(0, nullptr, 0);
    for (const Piece& piece : pieces) {
        if (piece.failed) return {};
        stream += piece.compressed;
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.bytes));
    }
    AppendBigEndian(stream, static_cast<std::uint32_t>(adler));
    return stream;
}

}  // namespace

platform::Result<std::string> EncodePng(cairo_surface_t* surface, unsigned threads) {
    using Encoded = platform::Result<std::string>;
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
        return Encoded::Failure("cannot encode the picture: not an RGB24 image");
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // libpng narrows the filters of a picture one pixel wide or high and zlib's window for one
    // of less than 16 KiB: those (which no chart is) would not come out as Cairo writes them.
    const std::size_t rowBytes = PIXEL_BYTES * static_cast<std::size_t>(width);
    if (width < 2 || height < 2 || (rowBytes + 1) * static_cast<std::size_t>(height) <= 16384)
        return Encoded::Failure("cannot encode the picture: too small");

    const FilteredRows rows(cairo_image_surface_get_data(surface),
                            cairo_image_surface_get_stride(surface), width, height);
    const std::size_t pieceRows = std::max<std::size_t>(1, PIECE_BYTES / rows.FilteredBytes());
    const std::size_t pieceCount = (rows.Height() + pieceRows - 1) / pieceRows;
    std::vector<Piece> pieces(pieceCount);
    std::atomic<std::size_t> nextPiece{0};
    const auto compress = [&] {
        for (std::size_t index; (index = nextPiece.fetch_add(1)) < pieceCount;) {
            const std::size_t first = index * pieceRows;
            pieces[index] = CompressPiece(rows, first, std::min(rows.Height(), first + pieceRows),
                                          index + 1 == pieceCount);
        }
    };
    {
        std::vector<std::thread> helpers;
        const std::size_t wanted =
            std::min<std::size_t>(threads > 1 ? threads - 1 : 0, pieceCount - 1);
        for (std::size_t helper = 0; helper < wanted; ++helper) {
            try {
                helpers.emplace_back(compress);
            } catch (const std::system_error&) {
                break;  // fewer helpers, or none: this thread compresses what they leave
            }
        }
        compress();
        for (std::thread& helper : helpers) helper.join();
    }
    const std::string data = JoinPieces(pieces);
    if (data.empty()) return Encoded::Failure("cannot encode the picture: zlib failed");

    std::string png = "\x89PNG\r\n\x1a\n";
    std::array<std::uint8_t, 13> header{};
    for (int index = 0; index < 4; ++index) {
        header[index] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * index));
        header[4 + index] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * index));
    }
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB; compression, filter method and interlacing 0
    AppendChunk(png, "IHDR", header.data(), header.size());
    // Cairo records white as the background, each sample at 16 bits.
    const std::array<std::uint8_t, 6> white = {0, 255, 0, 255, 0, 255};
    AppendChunk(png, "bKGD", white.data(), white.size());
    for (std::size_t at = 0; at < data.size(); at += IDAT_BYTES) {
        AppendChunk(png, "IDAT", reinterpret_cast<const std::uint8_t*>(data.data()) + at,
                    std::min(IDAT_BYTES, data.size() - at));
    }
    AppendChunk(png, "IEND", nullptr, 0);
    return Encoded::Success(std::move(png));
}
