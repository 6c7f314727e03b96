// Any bytes as a picture file: written to a temporary file, then Dib::Load, Dib::MakePalette and
// Dib::Paint (at its own size, stretched and in part) into a small headless surface, and
// everything released again. The sanitizers report any read outside the block; a block, palette
// or context left behind aborts, since the program would leak it on every repaint.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/dib.h"
#include "platform/gdi/context.h"
#include "platform/kernel/memory_checks.h"
#include "platform/raster/surface.h"

namespace {

// One file for every input, removed when the run ends.
class InputFile {
public:
    InputFile() {
        char pattern[] = "/tmp/grelvian-dib-fuzz-XXXXXX";
        const int descriptor = mkstemp(pattern);
        if (descriptor < 0) std::abort();
        close(descriptor);
        path = pattern;
    }
    ~InputFile() { std::remove(path.c_str()); }
    std::string path;
};

const std::string& InputPath() {
    static const InputFile file;
    return file.path;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetMovingBlocks(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    const int blocks = platform::LiveGlobalBlockCount();
    const int localBlocks = platform::LiveLocalBlockCount();
    const int objects = platform::LiveObjectCount();
    {
        Dib dib;
        if (dib.Load(InputPath().c_str())) {
            const HPALETTE palette = dib.MakePalette();
            platform::Surface surface(48, 32);
            const HDC hdc = platform::OpenContext(surface, 0, 0, surface.Bounds());
            const RECT stretched = {2, 3, 45, 29};
            const RECT part = {1, 2, 9, 7};
            dib.Paint(hdc, nullptr, nullptr, palette);
            dib.Paint(hdc, &stretched, nullptr, palette);
            dib.Paint(hdc, nullptr, &part, HPALETTE());
            dib.Paint(hdc, &stretched, &part, palette);
            platform::CloseContext(hdc);
            if (palette) DeleteObject(palette);
            if (dib.BlockPointer()) std::abort();  // an operation left the block locked
        }
    }
    if (platform::LiveGlobalBlockCount() != blocks ||
        platform::LiveLocalBlockCount() != localBlocks || platform::LiveObjectCount() != objects ||
        platform::LiveContextCount() != 0)
        std::abort();
    return 0;
}
