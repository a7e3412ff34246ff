/*
 * Sells a new artifact for prestige points, at a price that follows from the number owned. Init
 * prices the first roll, and each roll that succeeds prices the next one. RollArtifact gives the
 * ledger the price together with a callback that draws a rank, picks a definition and adds the
 * artifact.
 */
#include "ui/artifact_page.h"

#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "platform/core/random.h"
#include "progression/artifact_manager.h"
#include "progression/gacha_manager.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ArtifactPage)

void ArtifactPage::DescribeFields(FieldList<ArtifactPage>& f) {
    f("rollArtifactBtn", &ArtifactPage::rollArtifactBtn);
    f("rollCostText", &ArtifactPage::rollCostText);
    f("contentTransform", &ArtifactPage::contentTransform);
}

Task ArtifactPage::Init(int32_t artifactCount) {
    Handle<ArtifactPage> self = this;
    ButtonCourser::AddFunction(rollArtifactBtn.Get(), [self] {
        if (ArtifactPage* page = self.Get()) page->RollArtifact();
    });
    ChangeRollCost(artifactCount);
    // Nothing here waits; this statement alone makes the function a coroutine.
    co_return;
}

void ArtifactPage::ChangeRollCost(int32_t count) {
    rollCost = GameFormulas::GetFibonacci(count);
    if (Text* label = rollCostText.Get())
        label->text = "Use " + BigIntPostfix::ShortForm(rollCost) + " prestige point to get new artifact";
    ArtifactManager* manager = ArtifactManager::Instance();
    // Without a manager the button stays enabled, but RollArtifact then returns at once.
    if (Button* button = rollArtifactBtn.Get()) button->interactable = !manager || !manager->OwnsEveryArtifact();
}

std::optional<ArtifactClass> ArtifactPage::DrawRank() {
    ResourceManager* registry = ResourceManager::Instance();
    GachaManager* gacha = registry ? registry->gachaManager.Get() : nullptr;
    // A missing registry, gacha or capsule each ends in an empty rank, which RollArtifact answers
    // with a random locked artifact.
    const std::optional<GachaCapsule> capsule = gacha ? gacha->GetCapsuleFromArtifactGacha() : std::nullopt;
    if (!capsule) return std::nullopt;
    return capsule->rank;
}

void ArtifactPage::RollArtifact() {
    ArtifactManager* manager = ArtifactManager::Instance();
    ResourceManager* registry = ResourceManager::Instance();
    if (!manager || !registry || manager->OwnsEveryArtifact()) return;
    const bool rolled = Ledger::RollArtifact(rollCost, [&]() -> const ActiveArtifact* {
        const std::optional<ArtifactClass> rank = DrawRank();
        // Ids are drawn from 1 upward within the rank; the 0 is never looked up, because the next
        // test checks the rank first.
        const int32_t id = rank ? Random::Range(1, registry->GetArtifactCount(*rank) + 1) : 0;
        // A draw that names no definition still brings a new artifact: the points are spent.
        if (rank && registry->GetArtifact(id, *rank)) return manager->AddArtifact(id, *rank, 1);
        return manager->AddArtifact(registry->GetRandomLockedArtifact(), 1);
    });
    // The count is read after the roll, so the next price includes the new artifact; a refused
    // roll leaves the price alone.
    if (rolled) ChangeRollCost(manager->GetActiveArtifactCount());
}

}  // namespace ulvo
