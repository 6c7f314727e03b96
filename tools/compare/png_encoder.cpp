// The PNG encoder of png_encoder.h. The rows go in blocks through a ring: helper threads take the
// next block, turn the surface's words into RGB bytes and filter each row; the calling thread
// compresses the blocks in order as they are filled and frees their places in the ring. zlib's
// output does not depend on how its input is handed to it, so compressing block by block gives
// the stream libpng makes row by row.
#include "tools/compare/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t IDAT_BYTES = 8192;  // libpng's compression buffer, one IDAT when full
constexpr int BLOCK_ROWS = 8;
constexpr std::size_t RING_BLOCKS = 64;
constexpr std::size_t PIXEL_BYTES = 3;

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

// The image's rows, filtered in blocks by helpers and handed in order to the compressor.
class Rows {
public:
    Rows(const unsigned char* data, int stride, int width, int height)
        : data(data),
          stride(stride),
          width(width),
          height(height),
          rowBytes(PIXEL_BYTES * static_cast<std::size_t>(width)),
          blocks((static_cast<std::size_t>(height) + BLOCK_ROWS - 1) / BLOCK_ROWS),
          ring(new std::uint8_t[RING_BLOCKS * BLOCK_ROWS * (rowBytes + 1)]),
          filledBlock(RING_BLOCKS, blocks) {}

    std::size_t Blocks() const { return blocks; }

    // A helper's work: blocks until none is left.
    void Help() {
        RowFilter filter(rowBytes);
        std::vector<std::uint8_t> above(rowBytes), row(rowBytes);
        for (;;) {
            std::size_t block = 0;
            {
                std::unique_lock hold(lock);
                consumed.wait(hold, [&] {
                    return nextBlock >= blocks || nextBlock < compressedBlocks + RING_BLOCKS;
                });
                if (nextBlock >= blocks) return;
                block = nextBlock++;
            }
            FilterBlock(block, filter, above, row);
            const std::lock_guard hold(lock);
            filledBlock[block % RING_BLOCKS] = block;
            filled.notify_all();
        }
    }

    // The filtered bytes of the block, once a helper has filled them (or filled here when there
    // is no helper); valid until Consumed(block).
    std::span<const std::uint8_t> Wait(std::size_t block, bool helped) {
        if (helped) {
            std::unique_lock hold(lock);
            filled.wait(hold, [&] { return filledBlock[block % RING_BLOCKS] == block; });
        } else {
            if (!ownFilter) ownFilter = std::make_unique<RowFilter>(rowBytes);
            std::vector<std::uint8_t> above(rowBytes), row(rowBytes);
            FilterBlock(block, *ownFilter, above, row);
        }
        return {Slot(block), RowsIn(block) * (rowBytes + 1)};
    }

    void Consumed(std::size_t block) {
        const std::lock_guard hold(lock);
        compressedBlocks = block + 1;
        consumed.notify_all();
    }

private:
    std::uint8_t* Slot(std::size_t block) const {
        return ring.get() + block % RING_BLOCKS * BLOCK_ROWS * (rowBytes + 1);
    }
    std::size_t RowsIn(std::size_t block) const {
        return std::min<std::size_t>(BLOCK_ROWS,
                                     static_cast<std::size_t>(height) - block * BLOCK_ROWS);
    }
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
    void FilterBlock(std::size_t block, RowFilter& filter, std::vector<std::uint8_t>& above,
                     std::vector<std::uint8_t>& row) const {
        const int first = static_cast<int>(block * BLOCK_ROWS);
        RgbRow(first - 1, above);
        std::uint8_t* out = Slot(block);
        for (std::size_t index = 0; index < RowsIn(block); ++index) {
            RgbRow(first + static_cast<int>(index), row);
            filter.Filter(row.data(), above.data(), out + index * (rowBytes + 1));
            std::swap(above, row);
        }
    }

    const unsigned char* data;
    int stride;
    int width;
    int height;
    std::size_t rowBytes;
    std::size_t blocks;
    std::unique_ptr<std::uint8_t[]> ring;
    std::unique_ptr<RowFilter> ownFilter;
    std::mutex lock;
    std::condition_variable filled;
    std::condition_variable consumed;
    std::size_t nextBlock = 0;
    std::size_t compressedBlocks = 0;
    // filledBlock[slot]: the block whose filtered rows the slot holds (blocks: none yet).
    std::vector<std::size_t> filledBlock;
};

// zlib as libpng sets it up for the image data of a filtered picture larger than 16 KiB.
class Compressor {
public:
    Compressor() {
        ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_FILTERED) == Z_OK;
    }
    ~Compressor() {
        if (ready) deflateEnd(&stream);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool Ready() const { return ready; }
    // False on zlib's failure.
    bool Add(std::span<const std::uint8_t> bytes, bool last) {
        stream.next_in = const_cast<Bytef*>(bytes.data());
        stream.avail_in = static_cast<uInt>(bytes.size());
        for (;;) {
            std::array<Bytef, 65536> out;
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            const int status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) return false;
            compressed.append(reinterpret_cast<const char*>(out.data()),
                              out.size() - stream.avail_out);
            if (last ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
                return true;
        }
    }
    const std::string& Compressed() const { return compressed; }

private:
    z_stream stream{};
    bool ready = false;
    std::string compressed;
};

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

    Rows rows(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), width,
              height);
    Compressor compressor;
    if (!compressor.Ready()) return Encoded::Failure("cannot encode the picture: zlib failed");
    bool compressed = true;
    {
        std::vector<std::thread> helpers;
        const std::size_t wanted =
            std::min<std::size_t>(threads > 1 ? threads - 1 : 0, rows.Blocks());
        for (std::size_t helper = 0; helper < wanted; ++helper) {
            try {
                helpers.emplace_back([&rows] { rows.Help(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers, or none: this thread filters what they leave
            }
        }
        for (std::size_t block = 0; block < rows.Blocks(); ++block) {
            const auto bytes = rows.Wait(block, !helpers.empty());
            if (compressed) compressed = compressor.Add(bytes, block + 1 == rows.Blocks());
            rows.Consumed(block);
        }
        for (std::thread& helper : helpers) helper.join();
    }
    if (!compressed) return Encoded::Failure("cannot encode the picture: zlib failed");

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
    const std::string& data = compressor.Compressed();
    for (std::size_t at = 0; at < data.size(); at += IDAT_BYTES) {
        AppendChunk(png, "IDAT", reinterpret_cast<const std::uint8_t*>(data.data()) + at,
                    std::min(IDAT_BYTES, data.size() - at));
    }
    AppendChunk(png, "IEND", nullptr, 0);
    return Encoded::Success(std::move(png));
}
