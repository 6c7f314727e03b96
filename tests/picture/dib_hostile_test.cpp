// Files that lie about themselves. Dib::Load reads any of them, since loading examines nothing;
// making a palette or painting must then refuse without reading outside the block (the sanitizer
// build turns any such read into a failure), draw nothing, leave the context as it was and keep
// no block, palette or context behind. Each case also names the check that refused it, so that a
// case refused for the wrong reason does not pass unnoticed.
#include <gtest/gtest.h>

#include <functional>

#include "picture/dib.h"
#include "picture/dib_layout.h"
#include "tests/picture/test_bitmaps.h"

namespace picture_test {
namespace {

// Sets only the size; the other fields keep the HeaderFields defaults. A case then spoils one
// field, so that the refusal can be traced to it.
HeaderFields EightBits(LONG width, LONG height) {
    HeaderFields fields;
    fields.width = width;
    fields.height = height;
    return fields;
}

// The parentheses choose the constructor that takes a count and a value; braces would choose the
// one that takes a list of bytes.
Bytes Repeated(std::size_t count, BYTE value) { return Bytes(count, value); }

// An 8-bit picture of the given fields with its full 256-entry table and the given bits.
Bytes WithTable(const HeaderFields& fields, const Bytes& bits) {
    return PackedPicture(fields, DistinctColors(256), bits);
}

// One lying picture. The layout check's reason must contain the given text, which may be a
// fragment such as "runs past".
struct HostileCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // A function rather than ready bytes, so the picture is built when its test runs and not when
    // the list of cases is set up.
    std::function<Bytes()> packed;
    // Part of the reason the layout check gives.
    const char* reason;
    // Whether the header itself can be read, so that ColorCount gives a count rather than 0.
    bool headerReadable;
};
// googletest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the raw bytes of the struct.
void PrintTo(const HostileCase& row, std::ostream* stream) { *stream << row.name; }

class DibHostile : public testing::TestWithParam<HostileCase> {};

// Asks the layout check directly first, since Dib's own results say only that it refused and not
// why. The same bytes then go through a file and each Dib operation.
TEST_P(DibHostile, LoadsButMakesNoPaletteAndDrawsNothing) {
    const HostileCase& row = GetParam();
    const Bytes packed = row.packed();
    const platform::Result<picture::DibLayout> layout = picture::CheckDibLayout(packed);
    ASSERT_FALSE(layout);
    EXPECT_NE(layout.Reason().find(row.reason), std::string::npos) << layout.Reason();

    TemporaryFile file(BmpFile(packed, 0));
    // Counted outside the inner scope, so the comparison at the end runs after the destructors of
    // the Dib and the paint target.
    const LiveCounts before = LiveCounts::Now();
    {
        Dib dib;
        ASSERT_EQ(dib.Load(file.Path()), 1);
        ASSERT_EQ(dib.Lock(), 1);
        // For a readable header the count depends on the case and is not checked here.
        if (!row.headerReadable) {
            EXPECT_EQ(dib.ColorCount(), 0);
        }
        dib.Unlock();

        EXPECT_FALSE(dib.MakePalette());
        // A null pointer shows that the refusal left no lock held on the block.
        EXPECT_EQ(dib.BlockPointer(), nullptr);

        PaintTarget target(16, 16);
        // Read before the first Paint, so that a mode or palette changed on the way to a refusal
        // shows up afterwards.
        const int stretchMode = target.StretchMode();
        const WORD palette = target.SelectedPalette();
        const RECT stretched = {0, 0, 16, 16};
        const RECT part = {1, 1, 3, 3};
        // Whole picture at its own size, then stretched, then only a part: each form of the call
        // has to refuse, and 0 means that no scan line was drawn.
        EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, HPALETTE()), 0);
        EXPECT_EQ(dib.Paint(target.Context(), &stretched, nullptr, HPALETTE()), 0);
        EXPECT_EQ(dib.Paint(target.Context(), nullptr, &part, HPALETTE()), 0);
        EXPECT_EQ(dib.BlockPointer(), nullptr);
        EXPECT_TRUE(target.Untouched());
        EXPECT_EQ(target.StretchMode(), stretchMode);
        EXPECT_EQ(target.SelectedPalette(), palette);
    }
    EXPECT_EQ(LiveCounts::Now(), before);
}

// A context whose palette would have to be selected is not touched either.
TEST(DibHostile, PaletteIsNotSelectedForAPictureThatIsRefused) {
    const RGBQUAD colors[] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    Dib paletteSource;
    // The palette comes from a good picture, because the cases above pass a null palette and so
    // could not show one being selected too early.
    ASSERT_TRUE(LoadTwoColourPicture(paletteSource, colors));
    const HPALETTE palette = paletteSource.MakePalette();
    ASSERT_TRUE(palette);

    // A 4 x 4 picture of 8 bits needs 4 lines of 4 bytes, 16 in all, and gets 3.
    TemporaryFile badFile(BmpFile(WithTable(EightBits(4, 4), Repeated(3, 0)), 0));
    Dib dib;
    ASSERT_EQ(dib.Load(badFile.Path()), 1);
    PaintTarget target(4, 4);
    const WORD original = target.SelectedPalette();
    EXPECT_EQ(dib.Paint(target.Context(), nullptr, nullptr, palette), 0);
    EXPECT_EQ(target.SelectedPalette(), original);
    EXPECT_TRUE(target.Untouched());
    EXPECT_EQ(DeleteObject(palette), TRUE);
}

// sizeImage is given apart from the codes so that the two can disagree. The table has 16 entries
// for 4 bits and 256 for any other depth.
Bytes RunLength(WORD bitCount, DWORD compression, DWORD sizeImage, const Bytes& codes) {
    HeaderFields fields = EightBits(4, 4);
    fields.bitCount = bitCount;
    fields.compression = compression;
    fields.sizeImage = sizeImage;
    return PackedPicture(fields, DistinctColors(bitCount == 4 ? 16 : 256), codes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DibHostile,
    testing::Values(
        HostileCase{"BlockShorterThanAHeader", [] { return Bytes{40, 0, 0, 0, 8, 0}; },
                    "shorter than a 40-byte information header", false},
        HostileCase{"CoreHeaderOf12Bytes",
                    [] {
                        // 1040 bytes follow the header, more than the 1024 of table and 2 lines of
                        // 4 bytes that a 2 x 2 picture needs, so missing data cannot be the
                        // reason.
                        HeaderFields fields = EightBits(2, 2);
                        fields.size = 12;
                        return Concatenate({InformationHeader(fields), Repeated(1024 + 16, 7)});
                    },
                    "shorter than 40 bytes", false},
        HostileCase{"HeaderSizeZero",
                    [] {
                        HeaderFields fields;
                        fields.size = 0;
                        return Concatenate({InformationHeader(fields), Repeated(64, 0)});
                    },
                    "shorter than 40 bytes", false},
        HostileCase{"HugeHeaderSize",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        Bytes bytes = WithTable(fields, Repeated(4, 0));
                        // Little-endian 0xFFFFFFF0. A 32-bit sum with it wraps: adding a table of
                        // 1024 bytes gives 1008, which would seem to fit.
                        bytes[0] = 0xF0, bytes[1] = 0xFF, bytes[2] = 0xFF, bytes[3] = 0xFF;
                        return bytes;
                    },
                    "runs past", false},
        HostileCase{"HeaderSizeOneByteBeyondTheBlock",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        fields.size = 41;
                        Bytes bytes = InformationHeader(fields);
                        // Fixes the block at exactly 40 bytes, one less than the header claims.
                        bytes.resize(40);
                        return bytes;
                    },
                    "runs past", false},
        HostileCase{"HugeColorsUsed",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        // Cut to 16 bits this would be 0x5634, a plausible 22068 entries.
                        fields.colorsUsed = 0x12345634;
                        return WithTable(fields, Repeated(4, 0));
                    },
                    "does not fit 16 bits", true},
        HostileCase{"ColorTableBeyondTheBlock",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        // The largest count that fits 16 bits, so the table's length must refuse
                        // it: 65535 entries of 4 bytes are 262140 bytes, and the block holds 256
                        // entries.
                        fields.colorsUsed = 0xFFFF;
                        return WithTable(fields, Repeated(4, 0));
                    },
                    "colour table of 65535 entries", true},
        HostileCase{
            "FullTableMissing",
            [] { return PackedPicture(EightBits(1, 1), DistinctColors(16), Repeated(4, 0)); },
            "colour table of 256 entries", true},
        HostileCase{"WidthZero", [] { return WithTable(EightBits(0, 1), Repeated(4, 0)); },
                    "width 0 is not positive", true},
        HostileCase{"WidthNegative", [] { return WithTable(EightBits(-4, 1), Repeated(16, 0)); },
                    "width -4 is not positive", true},
        HostileCase{"WidthHuge", [] { return WithTable(EightBits(40000, 1), Repeated(40000, 0)); },
                    "width 40000 is larger", true},
        // Its low 16 bits say 4; the platform would read the whole field.
        HostileCase{"WidthWithHighBits",
                    [] { return WithTable(EightBits(0x10004, 1), Repeated(16, 0)); },
                    "width 65540 is larger", true},
        HostileCase{"HeightZero", [] { return WithTable(EightBits(1, 0), Repeated(4, 0)); },
                    "height 0 is not positive", true},
        HostileCase{"HeightNegative", [] { return WithTable(EightBits(4, -2), Repeated(8, 0)); },
                    "height -2 is negative", true},
        HostileCase{"HeightHuge",
                    [] { return WithTable(EightBits(1, 0x7FFFFFFF), Repeated(64, 0)); },
                    "larger than 16384", true},
        HostileCase{"LinesOfTheLargestPicture",
                    [] {
                        // Neither side is over the limit of 16384, but a line takes 65536 bytes
                        // and 16384 lines take 1073741824; the block has 256.
                        HeaderFields fields = EightBits(16384, 16384);
                        fields.bitCount = 32;
                        return PackedPicture(fields, {}, Repeated(256, 0));
                    },
                    "need 1073741824 bytes", true},
        HostileCase{"AbsurdBitCount",
                    [] {
                        HeaderFields fields = EightBits(127, 64);
                        // The 64 bytes of bits would be too few as well, so the expected reason
                        // names the depth itself.
                        fields.bitCount = 30000;
                        return PackedPicture(fields, {}, Repeated(64, 0));
                    },
                    "30000 bits per pixel", true},
        HostileCase{"BitsOneByteShort",
                    [] { return WithTable(EightBits(5, 3), Repeated(8 * 3 - 1, 0)); },
                    "3 scan lines of 8 bytes", true},
        HostileCase{"BitsMissing", [] { return WithTable(EightBits(4, 4), {}); },
                    "4 scan lines of 4 bytes", true},
        HostileCase{"UnknownCompression",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        // The first value after BI_BITFIELDS, which is 3.
                        fields.compression = 4;
                        return WithTable(fields, Repeated(64, 0));
                    },
                    "compression 4", true},
        HostileCase{"BitFieldMasksBeyondTheBlock",
                    [] {
                        HeaderFields fields = EightBits(1, 1);
                        fields.bitCount = 16;
                        fields.compression = BI_BITFIELDS;
                        // Three masks take 12 bytes and 8 follow. Those 8 would be enough for the
                        // single 4-byte scan line, so only a check of the masks catches this.
                        return Concatenate({InformationHeader(fields), Repeated(8, 0xFF)});
                    },
                    "bit-field masks", true},
        // The platform decodes exactly biSizeImage bytes of codes, so they must be in the block.
        HostileCase{"RunLengthBeyondTheBlock",
                    [] {
                        // The codes are well formed: a run of four pixels, end of line, another
                        // run, end of bitmap. Only the claimed 1000 bytes are false, as there are
                        // 8.
                        return RunLength(8, BI_RLE8, 1000, {4, 1, 0, 0, 4, 2, 0, 1});
                    },
                    "codes of 1000 bytes", true},
        HostileCase{"RunLengthOneByteBeyondTheBlock",
                    [] {
                        // Eight bytes of codes against a claimed nine, the smallest possible
                        // overrun.
                        return RunLength(4, BI_RLE4, 9, {4, 0x12, 0, 0, 4, 0x34, 0, 1});
                    },
                    "codes of 9 bytes", true},
        HostileCase{"RunLengthWithoutSize",
                    [] {
                        // A length of 0 would pass a test that the codes lie inside the block, so
                        // it needs a refusal of its own.
                        return RunLength(8, BI_RLE8, 0, {4, 1, 0, 1});
                    },
                    "without biSizeImage", true},
        HostileCase{"RunLengthOfTheWrongDepth",
                    [] {
                        // The size matches the two bytes of codes, which leaves the depth as the
                        // only thing wrong.
                        return RunLength(8, BI_RLE4, 2, {0, 1});
                    },
                    "4-bit run-length compression with 8 bits per pixel", true},
        HostileCase{"PlainText",
                    [] {
                        const char text[] = "Neither a bitmap nor anything like it, just words.";
                        // Drops the terminating zero. The 50 characters are long enough for a
                        // header, so the first four, "Neit", are read as a header size of
                        // 1953064270.
                        return Bytes(text, text + sizeof text - 1);
                    },
                    "information header of", false}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace picture_test
