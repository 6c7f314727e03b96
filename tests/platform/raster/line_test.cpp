// Lines: the excluded last pixel and the Bresenham choices of one-pixel lines, the exact shape of
// wide round-ended lines, and clipping.
#include <gtest/gtest.h>

#include <string>

#include "platform/raster/line.h"
#include "tests/platform/raster/pixel_picture.h"

namespace platform {
namespace {

// Draws lines on small surfaces that start out as zero pixels and checks the result pixel by
// pixel. Short lines are compared with pictures written out as text, through Drawn and Picture.
// Clipped lines are compared with the same line drawn whole, through ExpectClippedToInside, which
// also checks the area the surface reports as changed.
constexpr Pixel INK = MakePixel(255, 0, 0);

// One line to draw and what it should look like. The picture is left empty where a test compares
// two drawings instead.
struct LineCase {
    const char* name;
    int width;
    Point from;
    Point to;
    const char* picture;
};

// The clip is the whole surface, so parts of a line beyond its edges are cut off and do not show
// in the picture.
std::string Drawn(const LineCase& line, int width, int height) {
    Surface surface(width, height);
    DrawLine(surface, line.from, line.to, line.width, INK, surface.Bounds());
    return Picture(surface, INK);
}

TEST(LineTest, ShapesOnA6x5Surface) {
    // One-pixel lines leave out their end point, while wide lines cover both ends; that is why
    // equal end points give nothing at width 1 but a dot at widths 2 and 3. In the tie case, (0,
    // 0) to (4, 2), the exact height at x = 1 is 0.5 and at x = 3 it is 1.5; both go to the row
    // nearer the start, 0 and 1.
    const LineCase cases[] = {
        {"horizontal, end excluded", 1, {0, 1}, {4, 1}, "......\n####..\n......\n......\n......\n"},
        {"leftward, end excluded", 1, {4, 1}, {0, 1}, "......\n.####.\n......\n......\n......\n"},
        {"vertical, end excluded", 1, {2, 0}, {2, 4}, "..#...\n..#...\n..#...\n..#...\n......\n"},
        {"45 degrees", 1, {0, 0}, {4, 4}, "#.....\n.#....\n..#...\n...#..\n......\n"},
        {"45 degrees up-left", 1, {4, 4}, {0, 0}, "......\n.#....\n..#...\n...#..\n....#.\n"},
        {"shallow: nearest pixel", 1, {0, 0}, {5, 2}, "##....\n..##..\n....#.\n......\n......\n"},
        {"tie goes to the start", 1, {0, 0}, {4, 2}, "##....\n..##..\n......\n......\n......\n"},
        {"steep", 1, {1, 0}, {3, 4}, ".#....\n.#....\n..#...\n..#...\n......\n"},
        {"no length, nothing", 1, {2, 2}, {2, 2}, "......\n......\n......\n......\n......\n"},
        {"width 0 is one pixel", 0, {0, 1}, {4, 1}, "......\n####..\n......\n......\n......\n"},
        {"2 wide horizontal: rows y-1 and y, round ends",
         2,
         {1, 2},
         {4, 2},
         "......\n#####.\n#####.\n......\n......\n"},
        {"2 wide vertical", 2, {2, 1}, {2, 3}, ".##...\n.##...\n.##...\n.##...\n......\n"},
        {"2 wide point: a 2 x 2 dot",
         2,
         {2, 2},
         {2, 2},
         "......\n.##...\n.##...\n......\n......\n"},
        {"3 wide horizontal: centred, ends one past",
         3,
         {1, 2},
         {4, 2},
         "......\n######\n######\n######\n......\n"},
        {"3 wide point: a 3 x 3 block",
         3,
         {2, 2},
         {2, 2},
         "......\n.###..\n.###..\n.###..\n......\n"},
    };
    for (const LineCase& line : cases) EXPECT_EQ(Drawn(line, 6, 5), line.picture) << line.name;
}

// Symmetric means that swapping x and y gives the same picture: (1, 0) is inked and so is (0, 1).
// Half a turn about (2, 2) keeps it too.
TEST(LineTest, TwoWideDiagonalIsSymmetricAndTheSameBothWays) {
    const char* expected =
        "##....\n"
        "###...\n"
        ".###..\n"
        "..###.\n"
        "...##.\n"
        "......\n";
    EXPECT_EQ(Drawn({"down", 2, {1, 1}, {4, 4}, ""}, 6, 6), expected);
    EXPECT_EQ(Drawn({"up", 2, {4, 4}, {1, 1}, ""}, 6, 6), expected);
}

// Width 1 is left out because its excluded end point makes direction matter: 0 to 4 inks columns 0
// to 3, and 4 to 0 inks columns 1 to 4.
TEST(LineTest, WideLinesDrawTheSamePixelsInEitherDirection) {
    for (const int width : {2, 3, 4, 5}) {
        for (const Point to : {Point{9, 3}, Point{2, 8}, Point{8, 7}, Point{5, 1}}) {
            const Point from{3, 4};
            EXPECT_EQ(Drawn({"", width, from, to, ""}, 12, 12),
                      Drawn({"", width, to, from, ""}, 12, 12))
                << "width " << width << " to " << to.x << "," << to.y;
        }
    }
}

// The line drawn into a clip is the unclipped line's pixels inside the clip, nothing outside it,
// and the area marked changed lies inside the clip.
void ExpectClippedToInside(const LineCase& line, const Rect& clip) {
    Surface whole(10, 9);
    Surface clipped(10, 9);
    DrawLine(whole, line.from, line.to, line.width, INK, whole.Bounds());
    // Empties the record of changes, so that the area taken below comes from the clipped line
    // alone.
    clipped.TakeChanged();
    DrawLine(clipped, line.from, line.to, line.width, INK, clip);
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
            const Pixel expected = clip.Contains(x, y) ? whole.At(x, y) : 0u;
            // A failed ASSERT leaves only this helper, so the calling test goes on with its next
            // line. The message therefore has to say which line and pixel went wrong.
            ASSERT_EQ(clipped.At(x, y), expected)
                << line.name << " from " << line.from.x << "," << line.from.y << " to " << line.to.x
                << "," << line.to.y << " at " << x << "," << y;
        }
    }
    const Rect changed = clipped.TakeChanged();
    EXPECT_EQ(changed.Intersect(clip), changed) << line.name;
    // An empty area would pass the containment check above without proving anything, so each line
    // given to this helper must ink at least one pixel in the clip.
    EXPECT_FALSE(changed.IsEmpty()) << line.name;
}

TEST(LineTest, ClippingKeepsExactlyThePixelsInsideTheClip) {
    // Right and bottom are exclusive: the clip holds columns 2 to 6 and rows 1 to 5. The line
    // ending inside, from (-8, 3) to (4, 3), therefore inks just columns 2 and 3 of row 3.
    const Rect clip{2, 1, 7, 6};
    const LineCase lines[] = {
        {"long shallow", 1, {-20, -3}, {30, 9}, ""}, {"steep", 1, {4, -10}, {6, 20}, ""},
        {"reverse", 1, {30, 9}, {-20, -3}, ""},      {"wide", 2, {-5, 0}, {12, 7}, ""},
        {"wide steep", 3, {3, -9}, {5, 15}, ""},     {"ending inside", 1, {-8, 3}, {4, 3}, ""},
    };
    for (const LineCase& line : lines) ExpectClippedToInside(line, clip);
}

TEST(LineTest, ALineLeavingTheClipThroughEachSideDrawsOnlyInside) {
    // From inside the clip (2, 2)-(8, 7) out through each side: shallow lines through their
    // major-axis sides (left, right) and their minor-axis sides (top, bottom), steep lines the
    // other way round; each also drawn from outside in.
    const Rect clip{2, 2, 8, 7};
    const LineCase lines[] = {
        {"shallow out of the right", 1, {5, 4}, {12, 6}, ""},
        {"shallow out of the left", 1, {5, 4}, {-3, 2}, ""},
        {"shallow out of the top", 1, {3, 4}, {10, -1}, ""},
        {"shallow out of the bottom", 1, {3, 4}, {10, 9}, ""},
        {"steep out of the top", 1, {5, 4}, {6, -4}, ""},
        {"steep out of the bottom", 1, {5, 4}, {4, 12}, ""},
        {"steep out of the left", 1, {4, 3}, {-1, 10}, ""},
        {"steep out of the right", 1, {6, 3}, {11, 10}, ""},
        {"wide shallow out of the top", 2, {3, 4}, {10, -1}, ""},
        {"wide steep out of the right", 2, {6, 3}, {11, 10}, ""},
    };
    for (const LineCase& line : lines) {
        ExpectClippedToInside(line, clip);
        // The reversed line is compared with its own unclipped drawing, because at width 1 it may
        // differ from the forward one: the excluded pixel is now the end inside the clip.
        ExpectClippedToInside({line.name, line.width, line.to, line.from, ""}, clip);
    }
}

TEST(LineTest, LineFarOutsideTouchesNothing) {
    Surface surface(4, 4);
    surface.TakeChanged();
    // Every x on this line is -10 or less, so even at width 4 it stays well left of the surface.
    DrawLine(surface, {-100, -50}, {-10, 200}, 1, INK, surface.Bounds());
    DrawLine(surface, {-100, -50}, {-10, 200}, 4, INK, surface.Bounds());
    // This line does cross the surface; the empty clip alone must keep it from drawing and from
    // marking a change.
    DrawLine(surface, {0, 0}, {3, 3}, 3, INK, {});
    EXPECT_TRUE(surface.TakeChanged().IsEmpty());
}

}  // namespace
}  // namespace platform
