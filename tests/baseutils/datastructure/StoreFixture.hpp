/*
 * Points the static storage settings at a temporary folder for one test and gathers the storage's
 * reports in a vector that the test can inspect.
 */
#pragma once

#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Every test gets its own save folder and starts a fresh run.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes over the X's, so the name must be a writable array.
        char name[] = "/tmp/rinkmash-datastorage-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        platform::Storage::setRoot(root);
        platform::Storage::resetRunRegistry();
        platform::Storage::setReporter(
            [this](const std::string& id, const std::string& message) { reports.emplace_back(id, message); });
    }
    void TearDown() override {
        platform::Storage::setWriteFault({});
        platform::Storage::resetRunRegistry();
        // The reporter captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        platform::Storage::setReporter({});
        platform::Storage::setRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Files under root stay, so a test can read back what an earlier run saved.
    static void newRun() { platform::Storage::resetRunRegistry(); }

    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> reports;
};
