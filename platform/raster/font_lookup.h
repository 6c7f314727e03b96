// Choosing font files by family name, weight and slant through fontconfig, which also knows the
// metric-compatible stand-ins (a request for "Arial" finds Liberation Sans). Knows nothing of
// FreeType; the files it names may still fail to open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/font_face.h"

namespace platform {

struct FaceCandidate {
    FaceLocation location;
    bool bold = false;    // the face itself is drawn bold (no emboldening needed)
    bool italic = false;  // the face itself is italic or oblique
};

// Scalable faces for the request, best first: fontconfig's own ranking for the family, then its
// best sans-serif faces. Empty when fontconfig knows no scalable face at all.
std::vector<FaceCandidate> FindFaceCandidates(std::string_view family, int weight, bool italic);

}  // namespace platform
