// A fresh directory of its own for a test, so that test programs running side by side (the
// plain and the sanitizer build, parallel ctest jobs) never share or remove each other's files.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

inline std::filesystem::path MakeScratchDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
    return pattern;
}
