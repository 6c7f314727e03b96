// PNG saving and loading (png.h) through libpng's simplified interface, which reports errors in
// the image record instead of jumping out of the caller.
#include "platform/raster/png.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Reads errno at the moment of the call, so it belongs right after the failed system call, before
// another one can overwrite the reason.
std::string SystemError() { return std::strerror(errno); }

// Removes the temporary file unless the save went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string name) : name(std::move(name)) {}
    // Runs after a return statement has built its message, so removing the file cannot disturb the
    // error text.
    ~TemporaryFile() {
        if (!kept) std::remove(name.c_str());
    }
    const std::string& Name() const { return name; }
    void Keep() { kept = true; }

private:
    std::string name;
    bool kept = false;
};

// Ignores the result of fclose, which is fine on error paths; SavePng closes the file itself where
// that result matters.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Frees only what libpng attached to the record, not the record, which lives on the caller's
// stack.
struct ImageFreer {
    void operator()(png_image* image) const { png_image_free(image); }
};

std::string EmptySurfaceReason(const Surface& surface) {
    return "a surface of " + std::to_string(surface.Width()) + " x " +
           std::to_string(surface.Height()) + " pixels cannot be saved as PNG";
}

// Three bytes per pixel with no padding between rows: a 2 x 2 surface gives 12 bytes, and pixel
// 0x00102030 becomes 0x10, 0x20, 0x30. The cast comes first so that the product is computed in
// size_t rather than int.
std::vector<png_byte> PackedRgb(const Surface& surface) {
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    for (const Pixel pixel : surface.Pixels()) {
        rgb.push_back(PixelRed(pixel));
        rgb.push_back(PixelGreen(pixel));
        rgb.push_back(PixelBlue(pixel));
    }
    return rgb;
}

// The version must be set before the record reaches libpng, which checks it; the zeroed rest means
// no state is attached yet.
png_image RgbImage(const Surface& surface) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface, const PngFacts& facts) {
    using Bytes = std::vector<std::uint8_t>;
    if (surface.Width() == 0 || surface.Height() == 0)
        return Result<Bytes>::Failure(EmptySurfaceReason(surface));
    const std::vector<png_byte> rgb = PackedRgb(surface);
    png_image image = RgbImage(surface);
    // The first call only measures.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return Result<Bytes>::Failure(std::string("PNG encoding failed: ") + image.message);
    Bytes bytes(size);
    // Here size goes in as the buffer's capacity and comes back as the bytes written, hence the
    // resize below. The row stride of 0 tells libpng that rows are tightly packed, as PackedRgb
    // leaves them.
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        return Result<Bytes>::Failure(std::string("PNG encoding failed: ") + image.message);
    bytes.resize(size);
    return WithPngFacts(bytes, facts);
}

Status SavePng(const Surface& surface, const std::string& path, const PngFacts& facts) {
    // Encoding comes before any file is made, so an empty surface or refused facts leave the disk
    // untouched.
    const Result<std::vector<std::uint8_t>> encoded = EncodePng(surface, facts);
    if (!encoded)
        return Status::Failure("PNG encoding of " + path + " failed: " + encoded.Reason());

    // The same directory keeps the later rename within one file system. mkstemp replaces the X's
    // in place, so pattern then holds the real name.
    std::string pattern = path + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return Status::Failure("cannot create a temporary file beside " + path + ": " +
                               SystemError());
    // Declared before the FILE, so on an early return the file is closed first and removed
    // afterwards.
    TemporaryFile temporary(pattern);
    // mkstemp makes the file readable by its owner alone; a saved picture is for anyone to read.
    fchmod(descriptor, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(descriptor, "wb"));
    if (!file) {
        // A failed fdopen does not take over the descriptor; after a successful one, fclose closes
        // it too.
        close(descriptor);
        return Status::Failure("cannot open " + temporary.Name() +
                               " for writing: " + SystemError());
    }
    const std::vector<std::uint8_t>& bytes = encoded.Value();
    // The order matters: fwrite fills the stdio buffer, fflush hands it to the kernel, and fsync
    // pushes it to storage, all before the rename exposes the file under its final name.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0) {
        return Status::Failure("cannot write " + temporary.Name() + ": " + SystemError());
    }
    // release() gives up ownership first, so the deleter cannot close the stream a second time,
    // even when fclose fails.
    if (std::fclose(file.release()) != 0)
        return Status::Failure("cannot close " + temporary.Name() + ": " + SystemError());
    if (std::rename(temporary.Name().c_str(), path.c_str()) != 0) {
        return Status::Failure("cannot rename " + temporary.Name() + " to " + path + ": " +
                               SystemError());
    }
    temporary.Keep();
    return Status::Success();
}

Result<Surface> LoadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Releases libpng's reading state on every way out; harmless after a finished read.
    const std::unique_ptr<png_image, ImageFreer> reading(&image);
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return Result<Surface>::Failure("cannot read PNG " + path + ": " + image.message);
    }
    // Must be set between the two read calls and before PNG_IMAGE_SIZE, which depends on it: a 3 x
    // 2 picture needs 18 bytes as RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
        return Result<Surface>::Failure("cannot decode PNG " + path + ": " + image.message);
    }
    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    const png_byte* source = rgb.data();
    for (int y = 0; y < surface.Height(); ++y) {
        // Writing rows directly needs no MarkChanged here, because a new surface already counts as
        // wholly changed. The source pointer runs on from row to row, as the decoded rows have no
        // padding.
        for (Pixel& pixel : surface.Row(y)) {
            pixel = MakePixel(source[0], source[1], source[2]);
            source += 3;
        }
    }
    return Result<Surface>::Success(std::move(surface));
}

}  // namespace platform
