// The steps of the UI manager's start-up, in the order it runs them, with what the loading screen
// says during each.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/enum_names.h"

namespace ulvo {

// The values run from 0 for Splash to 18 for HandOver without gaps, and they serve as indexes into
// the captions and as the measure of progress. A new step therefore needs its name and its caption
// at the same position in the lists below, and the count raised by one.
enum class StartUpStep {
    Splash,
    LoadingScreen,
    BattleHud,
    GameMenu,
    StageTransition,
    GachaResult,
    Tutorial,
    Camera,
    Content,
    Game,
    Stages,
    Dungeons,
    Shop,
    Audio,
    Quests,
    BattleScreen,
    Cards,
    Rosters,
    HandOver,
};

// Must equal the number of enumerators. If it is raised without a new caption, the last caption is
// silently empty; extra captions do not compile.
inline constexpr size_t START_UP_STEP_COUNT = 19;
inline constexpr EnumNames<StartUpStep, START_UP_STEP_COUNT> kStartUpStepNames(
    {"splash", "loadingScreen", "battleHud", "gameMenu", "stageTransition", "gachaResult", "tutorial", "camera",
     "content", "game", "stages", "dungeons", "shop", "audio", "quests", "battleScreen", "cards", "rosters",
     "handOver"});
// The argument's value is ignored; its type alone picks this table.
constexpr const auto& EnumNamesOf(StartUpStep) { return kStartUpStepNames; }

// What the player reads under the progress bar while the step runs.
constexpr std::string_view StartUpCaption(StartUpStep step) {
    // Matched to the steps by position only, so swapping two lines swaps what the player reads.
    constexpr std::array<std::string_view, START_UP_STEP_COUNT> captions{"Waking up",
                                                                         "Waking up",
                                                                         "Drawing the battlefield",
                                                                         "Opening the menu",
                                                                         "Painting the stages",
                                                                         "Filling the capsules",
                                                                         "Writing the guide",
                                                                         "Finding the camera",
                                                                         "Gathering heroes and monsters",
                                                                         "Reading your progress",
                                                                         "Raising the stages",
                                                                         "Digging the dungeons",
                                                                         "Stocking the shop",
                                                                         "Tuning the music",
                                                                         "Posting the quests",
                                                                         "Readying the battle",
                                                                         "Dealing the cards",
                                                                         "Calling your heroes",
                                                                         "Ready"};
    // The index is not checked, so step must be one of the enumerators.
    return captions[static_cast<size_t>(step)];
}

// The share of start-up done when the step begins, 0 for the first step to 1 for the hand-over.
constexpr float StartUpProgress(StartUpStep step) {
    // Dividing by 18 rather than 19 lets the last step reach exactly 1: Camera gives 7/18, about
    // 0.39, and Rosters 17/18, about 0.94. Without the casts to float, integer division would give
    // 0 for every step but the last.
    return static_cast<float>(step) / static_cast<float>(START_UP_STEP_COUNT - 1);
}

}  // namespace ulvo
