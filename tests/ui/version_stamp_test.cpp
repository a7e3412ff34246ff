// The version stamp: the minor number and two check digits of the version label.
#include "ui/version_stamp.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "persistence/preference_keys.h"
#include "platform/core/random.h"
#include "ui/preferences_fixture.h"
#include "util/check_digit_extension.h"

namespace ulvo {
namespace {

// Stores the stamp of several labels and takes the saved number apart again. Reading goes from the
// left: everything above the last two digits is the minor number, then come the two check digits.
class VersionStampTest : public testing::PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        // A fixed seed makes the draw, and with it the last digit, the same on each run.
        Random::InitState(1);
    }
};

TEST_F(VersionStampTest, TheStampIsTheMinorNumberThenTheCheckDigitsOfTheVersionAndOfADraw) {
    for (const auto& [label, digits, minor] :
         {std::tuple{"ULVO\n1.0", "10", 0}, {"ULVO\n2.35\nbuild 7", "235", 35}, {"Ulvo\n12.4", "124", 4}}) {
        VersionStamp(label).Store();
        const int stamp = preferences->GetInt(PreferenceKeys::VERSION, -1);
        // For the label with 2.35 the minor number is 35, so the stamp is 35 followed by two
        // digits, and dividing by 100 gives 35 back.
        EXPECT_EQ(stamp / 100, minor) << label;
        const std::string c1 = CheckDigitExtension::CheckDigit(std::string(digits));
        EXPECT_EQ(stamp / 10 % 10, c1[0] - '0') << label;
        // The last digit checks the version digits, c1 and a draw from 1 to 999.
        bool drawn = false;
        for (int r = 1; r <= 999 && !drawn; ++r)
            drawn = CheckDigitExtension::CheckDigit(digits + c1 + std::to_string(r))[0] - '0' == stamp % 10;
        EXPECT_TRUE(drawn) << label;
    }
}

TEST_F(VersionStampTest, ALabelWithoutAVersionNumberStoresNothing) {
    for (const char* label : {"ULVO", "ULVO\n10", "ULVO\nv1.0", "ULVO\n1.x", ""}) {
        VersionStamp(label).Store();
        EXPECT_FALSE(preferences->HasKey(PreferenceKeys::VERSION)) << label;
    }
}

}  // namespace
}  // namespace ulvo
