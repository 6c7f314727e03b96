// A fresh directory of the test's own, made like the real runtime directory (mode 0700, owned
// by the user) and removed with everything in it at the end of the test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform {

class PrivateDirectory {
public:
    PrivateDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "grelvian-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PrivateDirectory() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

}  // namespace platform
