// Diamonds in the running game: a reward burst credits each diamond on arrival, whatever the
// profile's text holds.
#include <climits>

#include "battle/diamond.h"
#include "battle/diamond_cluster.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"
#include "ui/currency_game_menu.h"
#include "ui/currency_side_in_game_top.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"

namespace ulvo::testing {
namespace {

TEST(DiamondTest, CountReadsTheProfileTextSafely) {
    const struct {
        const char* text;
        int32_t count;
    } cases[] = {{"10", 10},
                 {"-3", -3},
                 {"2147483647", INT32_MAX},
                 {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN},
                 {"abc", 0},
                 {"", 0},
                 {"12x", 0}};
    for (const auto& c : cases) EXPECT_EQ(Diamond::Count(c.text), c.count) << '"' << c.text << '"';
}

class DiamondScenario : public GameFixture {};

// The credit used to parse with std::stoi + 1 inside the flight's callback: text that is not a
// number threw there, and the 32-bit maximum wrapped.
TEST_F(DiamondScenario, ABurstAddsOneADiamondToBothCountersAndStopsAtThe32BitMaximum) {
    StartGame();
    UIManager* ui = UIManager::Instance();
    Text& top = *ui->uiGame->currencySide->diamondText.Get();
    Text& menu = *ui->gameMenu->currencySide->diamondText.Get();
    const struct {
        const char* held;
        int64_t perDiamond;  // gain per diamond of the burst, before the cap
        const char* capped;  // what a full burst ends at when it reaches the cap, or nullptr
    } cases[] = {{"10", 1, nullptr},
                 {"not a number", 1, nullptr},
                 {"2147483646", 1, "2147483647"},
                 {"2147483647", 0, "2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        Game().playerData->diamond = c.held;
        Registry().SpawnDiamondParticle({0, 0, 11});
        std::vector<DiamondCluster*> clusters;
        Registry().poolParent->GetComponentsInChildren(clusters);
        ASSERT_FALSE(clusters.empty());
        const auto burst = static_cast<int64_t>(clusters.back()->diamondList.size());
        Seconds(1);
        const std::string expected =
            c.capped ? c.capped : std::to_string(Diamond::Count(c.held) + burst * c.perDiamond);
        EXPECT_EQ(Game().playerData->diamond, expected);
        EXPECT_EQ(top.text, expected);
        EXPECT_EQ(menu.text, expected);
        Seconds(3);  // the burst is removed
    }
}

}  // namespace
}  // namespace ulvo::testing
