// The font lookup of the page, which has no fontconfig: the faces the page ships, Liberation
// Sans and Liberation Sans Bold, stand in for every family, as fontconfig's metric aliases make
// Liberation Sans stand in for "Arial" and "Helvetica" on the desktop. The page puts the files
// into its in-memory file system before the program starts. Italic requests are slanted from
// the upright faces by the font services, since no italic face is shipped.
#include <string_view>
#include <vector>

#include "platform/raster/font_lookup.h"

namespace platform {
namespace {

constexpr std::string_view REGULAR_FACE = "/fonts/LiberationSans-Regular.ttf";
constexpr std::string_view BOLD_FACE = "/fonts/LiberationSans-Bold.ttf";
// OpenType's weight classes; fontconfig counts a face from semibold up as bold.
constexpr int SEMIBOLD_WEIGHT = 600;

}  // namespace

std::vector<FaceCandidate> FindFaceCandidates(std::string_view, int weight, bool) {
    const bool bold = weight >= SEMIBOLD_WEIGHT;
    std::vector<FaceCandidate> candidates;
    candidates.push_back({{std::string(bold ? BOLD_FACE : REGULAR_FACE), 0}, bold, false});
    // Should the bold file fail to open, the regular one is emboldened.
    if (bold) candidates.push_back({{std::string(REGULAR_FACE), 0}, false, false});
    return candidates;
}

}  // namespace platform
