// Tab groups and the expandable menu on their own: page switching by sibling order, and the toggle lock.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/frame_steps.h"
#include "ui/expandable_menu.h"
#include "ui/tab_button.h"
#include "ui/tab_group.h"

namespace ulvo {
namespace {

// Runs TabGroup and ExpandableMenu in a bare scene, without the rest of the game. The scene is
// made active before a test creates its objects and is unset before it is destroyed. Time moves
// only through Seconds, so each check states exactly how far start-up or an animation has come.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(&scene); }
    void TearDown() override { Scene::SetActive(nullptr); }
    void Seconds(double s) { testing::PlaySeconds(loop, s); }
    // Must stay above loop, whose initialiser takes the scene: members are built in the order they
    // are declared.
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(NavigationTest, ATabShowsThePageAtItsSiblingIndexAndReselectingFiresBothLists) {
    GameObject* bar = GameObject::Create("Tabs");
    TabGroup* group = bar->AddComponent<TabGroup>();
    GameObject* marker = GameObject::Create("Marker");
    std::vector<TabButton*> tabs;
    for (int i = 0; i < 3; ++i) {
        group->objectsToSwap.push_back(GameObject::Create("Page" + std::to_string(i)));
        // Tabs are created under bar in the same order as the pages are added, so tab i has
        // sibling index i and swaps page i. The marker and pages stay outside bar and do not shift
        // that count.
        TabButton* tab = GameObject::Create("Tab" + std::to_string(i), bar)->AddComponent<TabButton>();
        tab->tabGroup = group;
        tabs.push_back(tab);
    }
    // The middle tab's lists show and hide a marker, so their order is visible.
    tabs[1]->onTabSelected.push_back({marker, "SetActive", true});
    tabs[1]->onTabDeselected.push_back({marker, "SetActive", false});
    Seconds(0.1);
    EXPECT_FALSE(marker->activeSelf()) << "an unselected tab fires its deselected list at start";

    group->OnTabSelected(tabs[1]);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(group->tabButtons->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(group->objectsToSwap[i]->activeSelf(), i == 1) << i;

    // Hidden by hand, so the next check can pass only if selecting the current tab again really
    // shows its page.
    group->objectsToSwap[1]->SetActive(false);
    // Fires the deselected list, then the selected one; the other way round would leave the marker
    // hidden.
    group->OnTabSelected(tabs[1]);
    EXPECT_TRUE(marker->activeSelf()) << "deselected, then selected again";
    EXPECT_TRUE(group->objectsToSwap[1]->activeSelf()) << "and its page shown again";

    group->OnTabSelected(tabs[2]);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(group->objectsToSwap[2]->activeSelf());
}

TEST_F(NavigationTest, ASecondPressWhileTheMenuOpensIsIgnored) {
    GameObject* root = GameObject::Create("Menu");
    ExpandableMenu* menu = root->AddComponent<ExpandableMenu>();
    GameObject* items = GameObject::Create("Items", root);
    menu->itemParent = items;
    Seconds(0.05);
    EXPECT_FALSE(items->activeSelf()) << "starts collapsed";
    menu->ToggleMenu();
    Seconds(0.2);
    // At 0.2 seconds the menu is still opening, so this press is dropped; had it counted,
    // isExpanded would be false below.
    menu->ToggleMenu();
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_TRUE(items->activeSelf());
    Seconds(0.3);
    // Now 0.5 seconds after the first press the lock is over, and the toggle is accepted.
    // isExpanded changes at once, while the items are checked after the closing.
    menu->ToggleMenu();
    EXPECT_FALSE(menu->isExpanded);
    Seconds(0.5);
    EXPECT_FALSE(items->activeSelf()) << "hidden once the closing has played";
}

}  // namespace
}  // namespace ulvo
