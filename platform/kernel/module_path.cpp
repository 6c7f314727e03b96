// The executable's path and GetModuleFileName, which hands it to the program in classic form.
// There is one module, the program itself, so the instance handle does not choose anything.
#include "platform/kernel/module_path.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "classic/kernel.h"
#include "platform/kernel/path_translation.h"

namespace platform {
namespace {

std::string& TestingModulePath() {
    static std::string path;
    return path;
}

}  // namespace

std::string ModulePosixPath() {
    if (!TestingModulePath().empty()) return TestingModulePath();
    std::error_code error;
    std::filesystem::path real = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : real.string();
}

void SetModulePathForTesting(std::string posixPath) { TestingModulePath() = std::move(posixPath); }

}  // namespace platform

int GetModuleFileName(HINSTANCE, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::string posix = platform::ModulePosixPath();
    // A path the classic view cannot hold is no path at all rather than another one.
    const std::optional<std::string> translated =
        posix.empty() ? std::nullopt : platform::ClassicPathFromPosix(posix);
    if (!translated) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string& classic = *translated;
    const int copied = static_cast<int>(std::min<std::size_t>(classic.size(), size - 1));
    std::memcpy(buffer, classic.data(), copied);
    buffer[copied] = '\0';
    return copied;
}
