// A scratch directory for the kernel tests, removed with the fixture, and a helper to fill files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class ScratchDirectory : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::path(testing::TempDir()) /
                    (std::string("grelvian-") + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string Write(const std::string& name, std::string_view content) {
        std::ofstream(directory / name, std::ios::binary).write(content.data(), content.size());
        return (directory / name).string();
    }

    std::filesystem::path directory;
};
