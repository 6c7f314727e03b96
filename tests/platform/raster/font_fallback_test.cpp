// Choosing faces: fontconfig's stand-ins, bold faces and emboldening, and the built-in face when
// no candidate opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raster/font_lookup.h"
#include "platform/raster/font_open.h"
#include "tests/platform/raster/font_test_support.h"

namespace platform {
namespace {

using testing::BLACK;
using testing::InkOf;
using testing::WHITE;

// Checks how FindFaceCandidates and OpenFontFromCandidates divide the work: the first turns a
// family, weight and slant into an ordered list of faces, the second opens a font from such a
// list. Some tests pass a hand-made or shortened list, so the choice of face is fixed and only the
// opening is under test. Fonts are compared through their measurements and the ink they leave on a
// white surface.
TEST(FindFaceCandidates, BoldRequestFindsABoldFace) {
    const auto regular = FindFaceCandidates("Arial", 400, false);
    const auto bold = FindFaceCandidates("Arial", 700, false);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_FALSE(regular.front().bold);
    EXPECT_TRUE(bold.front().bold);
    EXPECT_NE(regular.front().location, bold.front().location);
}

TEST(FindFaceCandidates, UnknownFamilyStillOffersFaces) {
    const auto candidates = FindFaceCandidates("No Such Family At All", 400, false);
    EXPECT_FALSE(candidates.empty());
}

// Both fonts come from the same single regular face, so no real bold face can be picked and extra
// weight in the second can only come from emboldening.
TEST(OpenFontFromCandidates, EmboldensAFaceThatIsNotBold) {
    const auto regular = FindFaceCandidates("Liberation Sans", 400, false);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(regular.front().bold);
    const std::vector<FaceCandidate> only{regular.front()};
    const auto plain = OpenFontFromCandidates({"Liberation Sans", -12, 400, false, 0}, only);
    const auto emboldened = OpenFontFromCandidates({"Liberation Sans", -12, 700, false, 0}, only);
    Surface plainSurface(100, 20, WHITE);
    Surface boldSurface(100, 20, WHITE);
    plain->Draw(plainSurface, 0, 0, "Generations", BLACK, plainSurface.Bounds());
    emboldened->Draw(boldSurface, 0, 0, "Generations", BLACK, boldSurface.Bounds());
    // Bold ink must be more than a quarter heavier: if the plain text sums to 1000, the bold one
    // must exceed 1250. Multiplying before dividing keeps the integer rounding small.
    EXPECT_GT(InkOf(boldSurface).darkness, InkOf(plainSurface).darkness * 5 / 4);
    EXPECT_GE(emboldened->Measure("Generations").width, plain->Measure("Generations").width);
}

TEST(OpenFontFromCandidates, SkipsCandidatesThatDoNotOpen) {
    const auto good = FindFaceCandidates("DejaVu Sans", 400, false);
    ASSERT_FALSE(good.empty());
    const std::vector<FaceCandidate> candidates{
        {{"/nonexistent/font.ttf", 0}, false, false},
        {{std::string(GRELVIAN_SOURCE_DIR) + "/CMakeLists.txt", 0}, false, false},  // not a font
        good.front()};
    const auto font = OpenFontFromCandidates({"DejaVu Sans", -12, 400, false, 0}, candidates);
    // The reference font is opened from the good face alone. Taking the first element needs a
    // non-empty list, which the assertion above ensures.
    const auto direct =
        OpenFontFromCandidates({"DejaVu Sans", -12, 400, false, 0}, std::span(good).first(1));
    EXPECT_EQ(font->Measure("Generations"), direct->Measure("Generations"));
}

TEST(OpenFontFromCandidates, WithNothingToOpenUsesTheBuiltInFace) {
    const std::vector<FaceCandidate> candidates{
        {{"/nonexistent/font.ttf", 0}, false, false},
        {{std::string(GRELVIAN_SOURCE_DIR) + "/CMakeLists.txt", 0}, false, false}};
    // The count runs for the whole process, so only the difference matters. It may be below two,
    // because files that failed in an earlier test are not tried again.
    const int openedBefore = FontFilesOpened();
    const auto font = OpenFontFromCandidates({"Arial", -16, 400, false, 0}, candidates);
    const int opened = FontFilesOpened() - openedBefore;
    EXPECT_LE(opened, 2);

    // It measures like a font: whole pixels, the asked-for em, widths that add up.
    EXPECT_EQ(font->Ascent() + font->Descent() - font->InternalLeading(), 16);
    EXPECT_GT(font->Measure("0").width, 0);
    EXPECT_EQ(font->Measure("00").width, 2 * font->Measure("0").width);
    EXPECT_LT(font->Measure(" ").width, font->Measure("0").width);

    // It draws inside its cell, and turns exactly like the other faces.
    Surface surface(80, 30, WHITE);
    font->Draw(surface, 4, 4, "Wait", BLACK, surface.Bounds());
    const auto ink = InkOf(surface);
    const TextSize size = font->Measure("Wait");
    EXPECT_GT(ink.count, 0);
    // Intersecting with the text cell leaves the ink bounds as they are only if they lie wholly
    // inside it.
    EXPECT_EQ((Rect{4, 4, 4 + size.width, 4 + size.height}.Intersect(ink.bounds)), ink.bounds);

    // 2700 is in tenths of a degree: three counter-clockwise quarter turns, which is one
    // clockwise. Ink bounds of (5, 7)-(30, 17) around the origin (4, 4) must become (13, 5)-(23,
    // 30) around (26, 4).
    const auto turned = OpenFontFromCandidates({"Arial", -16, 400, false, 2700}, candidates);
    Surface turnedSurface(30, 80, WHITE);
    turned->Draw(turnedSurface, 26, 4, "Wait", BLACK, turnedSurface.Bounds());
    EXPECT_EQ(InkOf(turnedSurface).count, ink.count);
    EXPECT_EQ(InkOf(turnedSurface).bounds,
              (Rect{26 - (ink.bounds.bottom - 4), 4 + ink.bounds.left - 4,
                    26 - (ink.bounds.top - 4), 4 + ink.bounds.right - 4}));

    // A file that failed once is not opened again.
    const int openedAfter = FontFilesOpened();
    (void)OpenFontFromCandidates({"Arial", -9, 400, false, 0}, candidates);
    // The height differs from the earlier requests, so the memory of a failure has to belong to
    // the file and not to one requested size.
    EXPECT_EQ(FontFilesOpened(), openedAfter);
}

}  // namespace
}  // namespace platform
