// The FreeType library and the table of open faces. Faces stay open for the life of the process:
// a program uses a handful of files, and reopening one would cost a file read and a parse.
#include "platform/raster/font_face.h"

#include <utility>
#include <vector>

#include "platform/raster/font.h"

namespace platform {

// Opens scalable, Unicode-mapped font faces and remembers the outcome for each location.
// OpenFaceFile searches the process-wide table first and calls Open only on a miss, so each entry
// records one attempt, failed or not. All faces come from the one library that Library creates on
// first use, and each FaceFile shares ownership of it.
class FreeTypeLibrary {
public:
    // FT_Init_FreeType writes the handle while initError is being initialised, so library must
    // stay declared first; otherwise its nullptr initialiser would run later and wipe the handle.
    FreeTypeLibrary() : initError(FT_Init_FreeType(&library)) {}
    ~FreeTypeLibrary() {
        if (initError == 0) FT_Done_FreeType(library);
    }
    // A copy would release the same library handle a second time.
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool IsReady() const { return initError == 0; }
    FT_Library Get() const { return library; }

private:
    FT_Library library = nullptr;
    FT_Error initError;
};

FaceFile::FaceFile(std::shared_ptr<FreeTypeLibrary> library, FT_Face face)
    : library(std::move(library)), face(face) {}

namespace {

int filesOpened = 0;

struct FaceEntry {
    FaceLocation location;
    FaceResult result;
};

std::vector<FaceEntry>& FaceTable() {
    static std::vector<FaceEntry> table;
    return table;
}

std::shared_ptr<FreeTypeLibrary> Library() {
    static const auto library = std::make_shared<FreeTypeLibrary>();
    return library;
}

std::string ErrorText(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

FaceResult Open(const FaceLocation& location) {
    auto library = Library();
    if (!library->IsReady()) return FaceResult::Failure("FreeType could not be initialised");
    FT_Face face = nullptr;
    // Counted before the call so that failed opens are included; a library that did not initialise
    // returns earlier and adds nothing.
    ++filesOpened;
    const FT_Error error =
        FT_New_Face(library->Get(), location.path.c_str(), location.index, &face);
    if (error != 0) {
        return FaceResult::Failure("cannot open font face " + std::to_string(location.index) +
                                   " of \"" + location.path + "\": " + ErrorText(error));
    }
    // The face gets its owner before the checks below, so their early returns also close it.
    auto file = std::make_shared<const FaceFile>(library, face);
    if (!FT_IS_SCALABLE(face)) {
        return FaceResult::Failure("font file \"" + location.path +
                                   "\" holds only fixed-size bitmaps");
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        return FaceResult::Failure("font file \"" + location.path +
                                   "\" has no Unicode character map");
    }
    return FaceResult::Success(std::move(file));
}

}  // namespace

FaceResult OpenFaceFile(const FaceLocation& location) {
    auto& table = FaceTable();
    for (const auto& entry : table) {
        if (entry.location == location) return entry.result;
    }
    // Failures are stored as well, which is what stops a bad file from being tried again.
    table.push_back({location, Open(location)});
    return table.back().result;
}

int FontFilesOpened() { return filesOpened; }

}  // namespace platform
