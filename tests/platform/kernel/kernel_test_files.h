// A scratch directory for the kernel tests, removed with the fixture, and a helper to fill files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/scratch_directory.h"

class ScratchDirectory : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        directory = MakeScratchDirectory(std::string("grelvian-") + test->test_suite_name() + "-" +
                                         test->name());
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string Write(const std::string& name, std::string_view content) {
        std::ofstream(directory / name, std::ios::binary).write(content.data(), content.size());
        return (directory / name).string();
    }

    std::filesystem::path directory;
};
