// The UI manager's version stamp: the minor number and two check digits of the version label.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/preference_keys.h"
#include "platform/core/frame_loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "ui/preferences_fixture.h"
#include "util/check_digit_extension.h"

namespace ulvo {
namespace {

// Adds a UI manager with a version label to the preference fixture; each test sets the label text,
// calls ChangeVersion and reads the stamp from the store.
class UIManagerVersionTest : public testing::PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        ui = GameObject::Create("Managers")->AddComponent<UIManager>();
        ui->versionText = GameObject::Create("VersionText")->AddComponent<Text>();
        // A fixed seed makes the draw inside ChangeVersion the same on every run.
        Random::InitState(1);
    }

    UIManager* ui = nullptr;
};

TEST_F(UIManagerVersionTest, TheStampIsTheMinorNumberThenTheCheckDigitsOfTheVersionAndOfADraw) {
    // The stamp is the minor number times 100, plus the first check digit times 10, plus the
    // second. For 2.35 the digits 235 have the check digit 2, so the stamp runs from 3520 to 3529.
    for (const auto& [label, digits, minor] :
         {std::tuple{"ULVO\n1.0", "10", 0}, {"ULVO\n2.35\nbuild 7", "235", 35}, {"Ulvo\n12.4", "124", 4}}) {
        ui->versionText->text = label;
        ui->ChangeVersion();
        const int stamp = preferences->GetInt(PreferenceKeys::VERSION, -1);
        EXPECT_EQ(stamp / 100, minor) << label;
        const std::string c1 = CheckDigitExtension::CheckDigit(std::string(digits));
        EXPECT_EQ(stamp / 10 % 10, c1[0] - '0') << label;
        // The last digit checks the version digits, c1 and a draw from 1 to 999.
        bool drawn = false;
        // The draw itself is not stored, so the test looks for one in the range that explains the
        // last digit.
        for (int r = 1; r <= 999 && !drawn; ++r)
            drawn = CheckDigitExtension::CheckDigit(digits + c1 + std::to_string(r))[0] - '0' == stamp % 10;
        EXPECT_TRUE(drawn) << label;
    }
}

TEST_F(UIManagerVersionTest, ALabelWithoutAVersionNumberStoresNothing) {
    // The labels lack a second line, a dot or a numeric part. They share one store, so a value
    // written for one label would also fail those after it.
    for (const char* label : {"ULVO", "ULVO\n10", "ULVO\nv1.0", "ULVO\n1.x", ""}) {
        ui->versionText->text = label;
        ui->ChangeVersion();
        EXPECT_FALSE(preferences->HasKey(PreferenceKeys::VERSION)) << label;
    }
}

}  // namespace
}  // namespace ulvo
