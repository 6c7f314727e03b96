// Translation between the classic drive-and-backslash paths the program sees and the POSIX paths
// of the real file system. The whole file system is drive "C:", "\" the separator, "C:\" the root.
// Leans on std::filesystem only to look up the last component's case. Does not normalise:
// "." and ".." components and repeated separators are left to the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "/usr/bin/grelvian" -> "C:\usr\bin\grelvian"; a relative path keeps no drive. Nullopt for a
// name with a backslash in it: the classic view would read it as a separator and so name
// another file.
std::optional<std::string> ClassicPathFromPosix(std::string_view posixPath);

// "C:\usr\bin\x", "c:/usr/bin/x" and "\usr\bin\x" -> "/usr/bin/x"; "sub\x" stays relative to the
// working directory; a path beginning with "/" is taken as POSIX and kept as it is. Nullopt for an
// empty path or one on another drive.
std::optional<std::string> PosixPathFromClassic(std::string_view classicPath);

// The path itself when it exists; otherwise the entry of its directory that matches the last
// component without regard to (ASCII) case, the first in name order when several do; otherwise
// the path unchanged, so that opening it fails as it should.
std::string MatchLastComponentCase(const std::string& posixPath);

// Both of the above: the real file a classic path names, or nullopt for a path that is not ours.
std::optional<std::string> ResolveClassicPath(std::string_view classicPath);

}  // namespace platform
