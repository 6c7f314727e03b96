// A scratch directory for the kernel tests, removed with the fixture, and a helper to fill files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/scratch_directory.h"

class KernelFileTest : public testing::Test {
protected:
    std::string Write(const std::string& name, std::string_view content) {
        std::ofstream(directory / name, std::ios::binary).write(content.data(), content.size());
        return (directory / name).string();
    }

    const ScratchDirectory scratch{
        std::string("grelvian-") +
        testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
        testing::UnitTest::GetInstance()->current_test_info()->name()};
    const std::filesystem::path& directory = scratch.Path();
};
