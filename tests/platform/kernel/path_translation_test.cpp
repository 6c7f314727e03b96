// Classic <-> POSIX path translation, and the case-blind match of the last component against a
// real directory.
#include "platform/kernel/path_translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// An empty `posix` means that the translation refuses the path.
struct ToPosixCase {
    const char* classic;
    std::optional<std::string> posix;
};

TEST(PathTranslation, ClassicPathsBecomePosixPaths) {
    // The drive letter may have either case, and both separators are accepted, even mixed. Without
    // a separator after "C:" the rest is a relative path, and "C:" alone is the current directory.
    // The "." and ".." components are kept: where a component is a symbolic link, folding ".."
    // could lead to a different file.
    const ToPosixCase cases[] = {
        {"C:\\", "/"},
        {"C:\\usr\\bin\\grelvian", "/usr/bin/grelvian"},
        {"c:\\lower\\drive", "/lower/drive"},
        {"C:/forward/slashes", "/forward/slashes"},
        {"C:\\mixed/sepa\\rators", "/mixed/sepa/rators"},
        {"\\no\\drive", "/no/drive"},
        {"/plain/posix", "/plain/posix"},
        {"C:\\a\\..\\b\\.\\c", "/a/../b/./c"},
        {"relative\\file", "relative/file"},
        {"C:relative", "relative"},
        {"C:", "."},
        {"D:\\other\\drive", std::nullopt},
        {"", std::nullopt},
    };
    for (const ToPosixCase& c : cases) {
        EXPECT_EQ(platform::PosixPathFromClassic(c.classic), c.posix) << '"' << c.classic << '"';
    }
}

TEST(PathTranslation, PosixPathsBecomeClassicPaths) {
    // An absolute path gets the "C:" prefix and a relative one does not. A trailing slash survives
    // as a trailing backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "C:\\"},
        {"/usr/bin/grelvian", "C:\\usr\\bin\\grelvian"},
        {"/dir/", "C:\\dir\\"},
        {"relative/x", "relative\\x"},
    };
    for (const auto& [posix, classic] : cases) {
        EXPECT_EQ(platform::ClassicPathFromPosix(posix), classic) << posix;
    }
    // "app\dir" is one directory's name; as "app\dir" in the classic view it would be two.
    for (const char* posix : {"/home/app\\dir/grelvian", "\\", "name\\"})
        EXPECT_EQ(platform::ClassicPathFromPosix(posix), std::nullopt) << posix;
}

// Builds a small directory tree for the name matching. `directory` refers to the path inside
// `scratch`, so `scratch` must be declared, and thus constructed, before it.
class CaseMatch : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(directory / "sub");
        // Both.txt and both.txt differ in case alone, so the tests need a file system that keeps
        // such names apart.
        for (const char* name : {"bkgnd.bmp", "Both.txt", "both.txt", "sub/inner.dat"}) {
            std::ofstream(directory / name) << name;
        }
        // A plain string, so the tests can append components with either separator.
        base = directory.string();
    }
    const ScratchDirectory scratch{"grelvian-case-match"};
    const fs::path& directory = scratch.Path();
    std::string base;
};

TEST_F(CaseMatch, LastComponentIsMatchedWithoutRegardToCase) {
    // Capitals sort before small letters, so BOTH.TXT, which matches neither file exactly, finds
    // Both.txt. Where nothing matches, as with missing.bmp or the wrongly spelled directory SUB,
    // the path comes back unchanged and the failure is left to the later open.
    const std::pair<std::string, std::string> cases[] = {
        {base + "/BKGND.BMP", base + "/bkgnd.bmp"},
        {base + "/Bkgnd.Bmp", base + "/bkgnd.bmp"},
        {base + "/bkgnd.bmp", base + "/bkgnd.bmp"},
        // An exact match wins over the others; with none, the first in name order.
        {base + "/both.txt", base + "/both.txt"},
        {base + "/Both.txt", base + "/Both.txt"},
        {base + "/BOTH.TXT", base + "/Both.txt"},
        {base + "/sub/INNER.DAT", base + "/sub/inner.dat"},
        // Only the last component: a directory's case must be right.
        {base + "/SUB/inner.dat", base + "/SUB/inner.dat"},
        {base + "/missing.bmp", base + "/missing.bmp"},
        {base + "/sub/..", base + "/sub/.."},
    };
    for (const auto& [asked, found] : cases) {
        EXPECT_EQ(platform::MatchLastComponentCase(asked), found) << asked;
    }
}

TEST_F(CaseMatch, ClassicPathsResolveToRealFiles) {
    const std::string classic = platform::ClassicPathFromPosix(base).value();
    // ResolveClassicPath joins the two steps tested above: it translates the path, then matches
    // its last component. In the second path "sub/.." is kept as it stands and just BKGND.BMP is
    // respelled.
    EXPECT_EQ(platform::ResolveClassicPath(classic + "\\BKGND.BMP"), base + "/bkgnd.bmp");
    EXPECT_EQ(platform::ResolveClassicPath(classic + "\\sub\\..\\BKGND.BMP"),
              base + "/sub/../bkgnd.bmp");
    // A drive that cannot be translated gives no path at all, unlike a missing file, whose path is
    // still returned.
    EXPECT_EQ(platform::ResolveClassicPath("E:\\BKGND.BMP"), std::nullopt);
}

}  // namespace
