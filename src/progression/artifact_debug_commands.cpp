// The artifacts' developer commands, acquiring as a roll or a loaded roster does.
#include "progression/artifact_debug_commands.h"

#include <charconv>

#include "platform/core/debug_commands.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "ui/artifact_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// A command answers with a message when it refuses and with no text once it has done its work.
constexpr const char* NOT_STARTED = "the game has not finished starting";
// The highest level an artifact is given here; prices of higher levels stop being playable.
constexpr int32_t MAX_DEBUG_LEVEL = 100'000;

// Waiting for the UI matters because AddArtifact creates the card through the UIManager and skips
// that step without one, which would leave an artifact owned but not shown.
ArtifactManager* StartedArtifacts() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->OnInit() ? ArtifactManager::Instance() : nullptr;
}

// The whole word must be a number within low and high, both included. "12x" fails because parsing
// stops before the x, "+5" because from_chars takes no plus sign, and a number too large for
// int32_t because it reports an error.
std::optional<int32_t> WholeFrom(const std::string& word, int32_t low, int32_t high) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The roll's price follows the number owned, as after a roll.
void RepriceRoll(const ArtifactManager& artifacts) {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    if (ArtifactPage* page = menu ? menu->artifactPage.Get() : nullptr)
        page->ChangeRollCost(artifacts.GetActiveArtifactCount());
}

std::string AcquireOne(const DebugCommands::Args& args) {
    if (args.size() != 3) return "artifact needs a class, an id and a level";
    // The class is tried as typed and then with CLASS_ in front, so a short S is looked up as
    // CLASS_S.
    std::optional<ArtifactClass> rank = ParseEnum<ArtifactClass>(args[0]);
    if (!rank) rank = ParseEnum<ArtifactClass>("CLASS_" + args[0]);
    const std::optional<int32_t> id = WholeFrom(args[1], 1, INT32_MAX);
    const std::optional<int32_t> level = WholeFrom(args[2], 1, MAX_DEBUG_LEVEL);
    if (!rank || !id || !level)
        return "artifact needs a class S, A, B or C, an id of 1 or more and a level from 1 to 100000";
    ArtifactManager* artifacts = StartedArtifacts();
    ResourceManager* registry = ResourceManager::Instance();
    if (!artifacts || !registry) return NOT_STARTED;
    if (!registry->GetArtifact(*id, *rank)) return "no artifact has that class and id";
    // Refused here because AddArtifact, given an owned id and class, would acquire a random locked
    // artifact at level 1 instead of the one named.
    if (artifacts->IsArtifactAlreadyAdded(*id, *rank)) return "that artifact is owned already";
    artifacts->AddArtifact(*id, *rank, *level);
    RepriceRoll(*artifacts);
    return {};
}

std::string AcquireAll(const DebugCommands::Args& args) {
    if (!args.empty()) return "all-artifacts takes no arguments";
    ArtifactManager* artifacts = StartedArtifacts();
    ResourceManager* registry = ResourceManager::Instance();
    if (!artifacts || !registry) return NOT_STARTED;
    // Copied: each acquisition removes its entry from the locked list.
    const std::vector<Artifact> locked = registry->lockedArtifactList;
    // The pointer overload adds exactly this artifact, without the random replacement, and passes
    // over a name that is owned already. The roll is repriced once after the loop, from the final
    // count.
    for (const Artifact& a : locked) artifacts->AddArtifact(&a, 1);
    RepriceRoll(*artifacts);
    return {};
}

}  // namespace

void ArtifactDebugCommands::Register() {
    DebugCommands::Register("artifact", "artifact CLASS ID LEVEL: acquires that artifact (class S, A, B or C) at LEVEL",
                            AcquireOne);
    DebugCommands::Register("all-artifacts", "all-artifacts: acquires every locked artifact at level 1", AcquireAll);
}

}  // namespace ulvo
