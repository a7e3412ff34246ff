// The game menu at the bottom of the screen: its pages, the skill bar, the currency bar, the quest line.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/text.h"

namespace ulvo {

class ArtifactPage;
class Currency_GameMenu;
class DungeonPage;
class HeroPage;
class MainModalWindow;
class Prestige_Modal;
class ShopPage;
class SkillPage;
class TabButton;
class UlvoPage;
struct QuestStage;

class InGameUI_Bottom : public Component {
    ULVO_COMPONENT(InGameUI_Bottom)
public:
    // Quest level no stage reaches: no quest is in progress.
    static constexpr int32_t NO_QUEST_LEVEL = 99999999;

    Handle<UlvoPage> ulvoPage;
    Handle<SkillPage> skillPage;
    Handle<HeroPage> heroPage;
    Handle<ArtifactPage> artifactPage;
    Handle<DungeonPage> dungeonPage;
    Handle<ShopPage> shopPage;
    Handle<Animator> menuAnim;  // its boolean "FullScreen" grows the menu over the battlefield
    Handle<Currency_GameMenu> currencySide;
    Handle<Text> questText;
    Handle<MainModalWindow> mainModalWindow;
    Handle<Prestige_Modal> prestigeBox;  // the prestige confirmation shown in the modal window
    Handle<GameObject> gachaAnimation;   // the gacha effect shown in the modal window
    Handle<GameObject> legendarySummon;  // the legendary summon effect shown in the modal window
    Handle<TabButton> startTab;          // selected once the start-up is done

    static void DescribeFields(FieldList<InGameUI_Bottom>& fields);

    // Staged: the main-hero page, the skill bar, the artifact page, the modal window's collection;
    // then the modal window is hidden and the start tab selected.
    Task Init();
    // Shows the quest's text, or hides the line when there is none.
    void ChangeQuestText(const QuestStage* quest);
    // Flips "FullScreen"; music and the shop view stay as they are.
    void ActivateExpander();
    // Sets "FullScreen"; on for the shop view (shop music), off ends it (the battle's music again).
    void ForceExpander(bool act);
    // The header's expander: the shop page full screen is the shop view, so there it opens and
    // ends the view with its music; elsewhere it only flips "FullScreen".
    void ToggleExpander();
    // True while the menu covers the battlefield.
    bool IsFullScreen() const;
};

}  // namespace ulvo
