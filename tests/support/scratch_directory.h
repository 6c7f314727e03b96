// A fresh directory of its own for a test, so that test programs running side by side (the
// plain and the sanitizer build, parallel ctest jobs) never share or remove each other's files.
// It is made like the user's runtime directory (mode 0700, owned by the user), so the start-up
// tests use it as one. Removed with everything in it when the ScratchDirectory goes.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

// Made under the system's temporary directory, named prefix-XXXXXX; for a test that decides
// itself when to remove it. A failure to make it fails the test and gives the pattern back.
inline std::filesystem::path MakeScratchDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
    return pattern;
}

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix = "grelvian-test")
        : path(MakeScratchDirectory(prefix)) {}
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};
