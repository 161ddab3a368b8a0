#pragma once

#include "e2e/support/DrivenGame.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace e2e {

// A test over the real game in a saves folder of its own, emptied before and removed after each
// case, with the built package and English; its pictures go to RINKMASH_SHOT_DIR when set.
class FreshDataTest : public ::testing::Test {
protected:
    explicit FreshDataTest(const std::string& stem)
        : data(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {}
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data);
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        setenv("RINKMASH_LANGUAGES", "en-US", 1);
    }
    void TearDown() override {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        platform::PackageFiles::setRoot({});
        unsetenv("RINKMASH_LANGUAGES");
        std::filesystem::remove_all(data);
    }
    std::filesystem::path shot(const std::string& name) const { return DrivenGame::shotDir(data) / name; }

    const std::filesystem::path data;
};

} // namespace e2e
