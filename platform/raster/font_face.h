// Font files opened through FreeType: one FreeType library for the process, and each face file
// opened once and kept, so that later requests for it open nothing. Counts the opens for tests
// and benchmarks. Knows nothing of sizes, glyphs or how a file was chosen.
#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/kernel/result.h"

namespace platform {

// Where a face lives: a file, and the face's index inside it (collections hold several).
struct FaceLocation {
    std::string path;
    int index = 0;
    friend bool operator==(const FaceLocation&, const FaceLocation&) = default;
};

class FreeTypeLibrary;

// An open face. It keeps the library alive, so faces may outlive every other holder of it.
class FaceFile {
public:
    FaceFile(std::shared_ptr<FreeTypeLibrary> library, FT_Face face);
    FT_Face Face() const { return face.get(); }

private:
    struct FaceCloser {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    std::shared_ptr<FreeTypeLibrary> library;  // declared first: destroyed after the face
    std::unique_ptr<FT_FaceRec_, FaceCloser> face;
};

using FaceResult = Result<std::shared_ptr<const FaceFile>>;

// The face at the location, opened on the first request; a file that failed once is not tried
// again and gives the same failure.
FaceResult OpenFaceFile(const FaceLocation& location);

}  // namespace platform
