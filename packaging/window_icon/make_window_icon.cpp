// make-window-icon OUTPUT.cpp ICON.png...: turns pictures of the program's icon into the C++
// source of WindowIconCardinals() (platform/backend/sdl/window_icon.h), the value of the X
// property _NET_WM_ICON: for each picture its width, its height, then its pixels row by row as
// 0xAARRGGBB, straight (not premultiplied) alpha, as window managers read it.
//
// Leans on libpng's simplified reading interface; knows nothing of X or SDL. The output is
// written whole or not at all (a temporary file renamed over it), so that a failed run leaves no
// half source for the next build to compile.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb;
};

bool Read(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "make-window-icon: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "make-window-icon: cannot decode %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    picture.width = image.width;
    picture.height = image.height;
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        picture.argb.push_back(std::uint32_t{rgba[at + 3]} << 24 | std::uint32_t{rgba[at]} << 16 |
                               std::uint32_t{rgba[at + 1]} << 8 | std::uint32_t{rgba[at + 2]});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-window-icon OUTPUT.cpp ICON.png...\n");
        return 2;
    }
    std::vector<std::uint32_t> cardinals;
    for (int index = 2; index < argc; ++index) {
        Picture picture;
        if (!Read(argv[index], picture)) return 1;
        cardinals.push_back(picture.width);
        cardinals.push_back(picture.height);
        cardinals.insert(cardinals.end(), picture.argb.begin(), picture.argb.end());
    }

    const std::string output = argv[1];
    const std::string temporary = output + ".new";
    {
        std::ofstream source(temporary, std::ios::trunc);
        source << "// Made by make-window-icon from the pictures of packaging/icons; not to be "
                  "edited.\n"
                  "#include \"platform/backend/sdl/window_icon.h\"\n\n"
                  "namespace platform {\nnamespace {\n\n"
                  "constexpr std::uint32_t CARDINALS[] = {\n";
        char value[16];
        for (std::size_t at = 0; at < cardinals.size(); ++at) {
            std::snprintf(value, sizeof value, "0x%08x,", static_cast<unsigned>(cardinals[at]));
            source << (at % 8 == 0 ? "    " : " ") << value << (at % 8 == 7 ? "\n" : "");
        }
        source << "\n};\n\n}  // namespace\n\n"
                  "std::span<const std::uint32_t> WindowIconCardinals() { return CARDINALS; }\n\n"
                  "}  // namespace platform\n";
        if (!source.flush()) {
            std::fprintf(stderr, "make-window-icon: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::perror(("make-window-icon: cannot rename " + temporary).c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
