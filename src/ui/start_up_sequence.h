// The UI manager's start-up task: the splash, the screen's layouts, the other managers' start-ups
// in their order, the battle screen and the menus filled from the game, the cards, the rosters of
// the save, and the hand-over to the login screen. The loading screen shows each step it begins;
// a step that fails stops start-up there.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/object.h"
#include "platform/task/task.h"
#include "ui/start_up_step.h"

namespace ulvo {

class GameObject;
class UIManager;

class StartUpSequence {
public:
    // The whole start-up of ui, which it fills in (the layouts' roots and components, the
    // start-up step, OnInit). The task is hosted by whoever starts it: the UI manager itself.
    static Task Run(UIManager& ui);

private:
    explicit StartUpSequence(UIManager& ui) : ui_(ui) {}

    // The content check, then the splash; then the black cover and the splash video go.
    Task ShowSplash();
    // The loading screen's own start-up, the five layouts and the camera shake.
    Task BuildScreen();
    // Loads a layout under the master canvas into root and takes its component T; a layout without
    // one fails the step with missing.
    template <typename T>
    Task LoadLayout(std::string_view name, Handle<GameObject>& root, Handle<T>& component, bool active,
                    std::string_view missing);
    // The registry, the battle loop (which loads the save), the stages, dungeons, shop, audio and
    // quests, each waited for in that order.
    Task StartManagers();
    // The main music, the HUD from the battle loop, then the stage indicator, the menu, the HUD,
    // the booklet and the currency bars.
    Task FillBattleScreen();
    // The barracks, dungeon and shop cards.
    Task CreateCards();
    // Calls add(0) ... add(count - 1), a fixed step after every third (0, 3, 6, ...) so that the
    // loading screen keeps moving, and one more after the last when tickAfter.
    static Task Paced(int count, std::function<void(int)> add, bool tickAfter);
    // The hero, barrack and artifact rosters from the save's roster codes.
    Task RestoreStoredRosters();
    // The booklet on a first launch, then the login screen; from here on taps count.
    Task HandOver();

    // Marks a step as begun and shows it on the loading screen.
    void BeginStep(StartUpStep step);
    // The running step failed: logged and said on the loading screen; start-up stops.
    void FailStep(std::string_view reason);
    // Content with any problem stops the program (exit code 2) after printing every problem.
    bool RefuseBrokenContent();
    // The loading panel, then the version label, in front of everything loaded so far.
    void BringLoadingToFront();

    UIManager& ui_;
    bool stopped_ = false;
};

}  // namespace ulvo
