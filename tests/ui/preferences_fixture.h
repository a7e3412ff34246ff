// Test fixture: a live scene and a private preference store, one file per test (ctest runs the
// tests of a suite in parallel processes).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/store/preference_store.h"

namespace ulvo::testing {

class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        std::filesystem::remove(file);
        preferences = std::make_unique<PreferenceStore>(file);
        PreferenceStore::InstallDefault(preferences.get());
    }
    void TearDown() override {
        PreferenceStore::InstallDefault(nullptr);
        std::filesystem::remove(file);
        Scene::SetActive(nullptr);
    }

    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("ulvo-preferences-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::unique_ptr<PreferenceStore> preferences;
    Scene scene;
};

}  // namespace ulvo::testing
