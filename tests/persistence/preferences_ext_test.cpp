// Typed preferences: the tutorial flag's default, the bool encoding and exact double round trips.
#include "persistence/preferences_ext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "persistence/preference_keys.h"
#include "persistence_fixture.h"
#include "platform/store/preference_store.h"

namespace ulvo {
namespace {

// Checks how PreferencesExt encodes bools and doubles on top of the integers and strings of a
// PreferenceStore. The typed calls go through the installed default store, while the tests look at
// the raw stored form through the store member. Reopen swaps in a new store over the same file, so
// a later read shows what was persisted and not what was held in memory. The default must be
// installed before a typed call and removed before the store is destroyed.
class PreferencesExtTest : public testing::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        Reopen();
    }
    // The default store is a raw pointer to an object this fixture owns, so it is cleared before
    // the member is destroyed.
    void TearDown() override {
        PreferenceStore::InstallDefault(nullptr);
        PersistenceFixture::TearDown();
    }
    // A new store over the same file, as the next start of the game sees it.
    void Reopen() {
        // The assignment destroys the previous store, so the new pointer has to be installed again
        // right after it.
        store = std::make_unique<PreferenceStore>(dataDir / "preferences.json");
        PreferenceStore::InstallDefault(store.get());
    }
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(PreferencesExtTest, TutorialIsShownUntilClosedOnce) {
    EXPECT_TRUE(PreferencesExt::GetBool(PreferenceKeys::TUTORIAL, true));
    PreferencesExt::SetBool(PreferenceKeys::TUTORIAL, false);
    Reopen();
    EXPECT_FALSE(PreferencesExt::GetBool(PreferenceKeys::TUTORIAL, true));
    // Reads the literal key, which pins both the name behind the constant and the encoding of
    // false as 0.
    EXPECT_EQ(store->GetInt("Tutorial"), 0);
}

TEST_F(PreferencesExtTest, BoolIsTheIntegerOne) {
    EXPECT_FALSE(PreferencesExt::GetBool("missing"));
    EXPECT_TRUE(PreferencesExt::GetBool("missing", true));
    PreferencesExt::SetBool("flag", true);
    EXPECT_EQ(store->GetInt("flag"), 1);
    // Only 1 counts as true; 2 and -1 are false, unlike a C++ conversion. The second check passes
    // true as default to show that a stored integer overrides it.
    for (const auto& [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        store->SetInt("flag", stored);
        EXPECT_EQ(PreferencesExt::GetBool("flag"), expected) << stored;
        EXPECT_EQ(PreferencesExt::GetBool("flag", true), expected) << stored;
    }
    // Stored, but not as an integer: false whatever the default.
    for (const char* text : {"0", "yes", ""}) {
        store->SetString("flag", text);
        EXPECT_FALSE(PreferencesExt::GetBool("flag", true)) << text;
    }
}

TEST_F(PreferencesExtTest, DoubleToStringRoundTripsExactly) {
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             2.5,
                             -1234.5678,
                             1e300,
                             5e-324,
                             DBL_MAX,
                             DBL_MIN,
                             123456789012345678.0,
                             0.1 + 0.2,
                             std::numeric_limits<double>::infinity()};
    for (double value : values) {
        const std::string text = PreferencesExt::DoubleToString(value);
        const double back = PreferencesExt::StringToDouble(text);
        // Compares bits because 0.0 == -0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    EXPECT_EQ(PreferencesExt::DoubleToString(0.1), "0.1");
    EXPECT_EQ(PreferencesExt::DoubleToString(2.5), "2.5");
    // The sum is not the double nearest 0.3, so all 17 digits are needed to read the same value
    // back, while 0.1 stays short.
    EXPECT_EQ(PreferencesExt::DoubleToString(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(PreferencesExt::DoubleToString(-0.0), "-0");
}

// The whole text has to be a number: "1.5x" gives 0, not 1.5. Surrounding spaces and a leading
// plus are accepted, a decimal comma is not.
TEST_F(PreferencesExtTest, StringToDoubleReadsZeroForNothingUsable) {
    for (const auto& [text, expected] : {std::pair<const char*, double>{"", 0},
                                         {"abc", 0},
                                         {"1.5x", 0},
                                         {"1,5", 0},
                                         {" 1.5 ", 1.5},
                                         {"+2", 2},
                                         {"-3e2", -300}}) {
        EXPECT_EQ(PreferencesExt::StringToDouble(text), expected) << text;
    }
}

TEST_F(PreferencesExtTest, DoublesAreStoredAsText) {
    EXPECT_EQ(PreferencesExt::GetDouble("speed"), 0);
    EXPECT_EQ(PreferencesExt::GetDouble("speed", 2.5), 2.5);
    PreferencesExt::SetDouble("speed", 0.1);
    EXPECT_EQ(store->GetString("speed"), "0.1");
    Reopen();
    // The default differs from the stored 0.1, so a value missing from the file would show up as
    // 2.5.
    EXPECT_EQ(PreferencesExt::GetDouble("speed", 2.5), 0.1);
}

}  // namespace
}  // namespace ulvo
