// Classic <-> POSIX path translation and the case-blind match of a path's last component, which
// lets the program's upper-case file names find the lower-case files a Unix tree usually holds.
#include "platform/kernel/path_translation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

bool IsSeparator(char character) { return character == '\\' || character == '/'; }

// The four-iterator std::equal also compares lengths, so "read" does not match "readme". The bytes
// go through unsigned char because std::tolower is undefined for negative values.
bool SameIgnoringCase(std::string_view left, std::string_view right) {
    return std::equal(
        left.begin(), left.end(), right.begin(), right.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

std::optional<std::string> ClassicPathFromPosix(std::string_view posixPath) {
    if (posixPath.find('\\') != std::string_view::npos) return std::nullopt;
    // The leading slash itself becomes the backslash after "C:", so "/" gives "C:\". An empty path
    // gives an empty string, not nullopt.
    std::string classic = posixPath.starts_with('/') ? "C:" : "";
    for (char character : posixPath) classic += character == '/' ? '\\' : character;
    return classic;
}

std::optional<std::string> PosixPathFromClassic(std::string_view classicPath) {
    if (classicPath.empty()) return std::nullopt;
    if (classicPath.starts_with('/')) return std::string(classicPath);
    // Only the two drive characters are dropped, so "C:sub\x" becomes "sub/x", relative to the
    // working directory just like "sub\x".
    if (classicPath.size() >= 2 && classicPath[1] == ':') {
        if (std::tolower(static_cast<unsigned char>(classicPath[0])) != 'c') return std::nullopt;
        classicPath.remove_prefix(2);
        // "C:" alone is the current directory of the drive.
        if (classicPath.empty()) return std::string(".");
    }
    std::string posix;
    posix.reserve(classicPath.size());
    for (char character : classicPath) posix += IsSeparator(character) ? '/' : character;
    return posix;
}

std::string MatchLastComponentCase(const std::string& posixPath) {
    namespace fs = std::filesystem;
    // The error_code overloads keep file system failures from throwing; a failed existence check
    // just falls through to the search.
    std::error_code error;
    if (fs::exists(fs::path(posixPath), error)) return posixPath;

    const std::size_t cut = posixPath.rfind('/');
    // The slash stays with the directory, so directory plus name rebuilds the path, even for "/x".
    const std::string directory = cut == std::string::npos ? "" : posixPath.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? posixPath : posixPath.substr(cut + 1);
    // A trailing slash leaves no name to match.
    if (name.empty() || name == "." || name == "..") return posixPath;

    std::vector<std::string> matches;
    const fs::path searched = directory.empty() ? fs::path(".") : fs::path(directory);
    // An unreadable directory ends the loop at once, and an error midway keeps the matches found
    // so far.
    for (fs::directory_iterator entry(searched, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string candidate = entry->path().filename().string();
        if (SameIgnoringCase(candidate, name)) matches.push_back(std::move(candidate));
    }
    if (matches.empty()) return posixPath;
    // Directory order is unspecified, so taking the smallest name makes the choice repeatable:
    // "README" wins over "Readme".
    return directory + *std::min_element(matches.begin(), matches.end());
}

// Directories keep their spelling: "C:\Data\X.TXT" can find "/Data/x.txt" but not "/data/x.txt".
std::optional<std::string> ResolveClassicPath(std::string_view classicPath) {
    std::optional<std::string> posix = PosixPathFromClassic(classicPath);
    if (!posix) return std::nullopt;
    return MatchLastComponentCase(*posix);
}

}  // namespace platform
