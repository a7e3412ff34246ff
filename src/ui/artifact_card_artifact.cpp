/*
 * Fills in an artifact's card, prices its next level purchase and carries that purchase out. Init
 * shows the fixed parts, then after a wait binds the button and two UIManager broadcasts, and
 * after another shows price and description. Later prices go through the ChangeArtifactUpgradeCost
 * overloads, which leave their result in upgradeCost; UpgradeArtifact spends that stored figure,
 * so the level count it passes must belong to the same pricing. The name in shownName_ is the key
 * by which generator, owned level and definition are looked up each time.
 */
#include "ui/artifact_card_artifact.h"

#include "battle/upgrade_price.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "numbers/single_precision.h"
#include "persistence/ledger.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"
#include "ui/helpers.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ArtifactCard_Artifact)

void ArtifactCard_Artifact::DescribeFields(FieldList<ArtifactCard_Artifact>& f) {
    f("portrait", &ArtifactCard_Artifact::portrait);
    f("artifactNameText", &ArtifactCard_Artifact::artifactNameText);
    f("artifactDesc", &ArtifactCard_Artifact::artifactDesc);
    f("artifactUpgradeCostText", &ArtifactCard_Artifact::artifactUpgradeCostText);
    f("artifactLevelText", &ArtifactCard_Artifact::artifactLevelText);
    f("upgradeBtn", &ArtifactCard_Artifact::upgradeBtn);
    f("rankFrame", &ArtifactCard_Artifact::rankFrame);
    f("rankText", &ArtifactCard_Artifact::rankText);
}

namespace {

// The text after each effect's amount, in ArtifactEffect order.
constexpr std::string_view kEffectTexts[] = {"% Gold gain",       "% Tap damage",      "% Hero damage",
                                             "% Critical damage", "% Critical chance", "% All damage"};
// Indexed by the numeric value of the artifact's rank, as are the colours below, so the order of
// both must follow that enumeration.
constexpr std::string_view kRankLetters[] = {"S", "A", "B", "C"};
constexpr Color kRankColors[] = {
    {1, 0.78f, 0.25f, 1}, {0.86f, 0.42f, 1, 1}, {0.36f, 0.7f, 1, 1}, {0.62f, 0.82f, 0.6f, 1}};

void SetText(const Handle<Text>& label, std::string value) {
    if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

// The artifact is taken by value, so the coroutine keeps its own copy across the waits.
Task ArtifactCard_Artifact::Init(Artifact artifact, int32_t level) {
    // The card may be destroyed during a wait, so the handle is tested after each one before a
    // member is touched.
    Handle<ArtifactCard_Artifact> self = this;
    // Set before the first wait, because ShowOwnedLevel finds cards by this name even while the
    // set-up is still running.
    shownName_ = artifact.artifactName;
    if (Image* picture = portrait.Get()) picture->sprite = artifact.sprite;
    // A negative rank turns into a huge index here, so the single upper-bound test below covers
    // both ends.
    const auto rank = static_cast<size_t>(artifact.rank);
    if (Image* frame = rankFrame.Get(); frame && rank < std::size(kRankColors)) frame->color = kRankColors[rank];
    if (rank < std::size(kRankLetters)) SetText(rankText, std::string(kRankLetters[rank]));
    SetText(artifactNameText, artifact.artifactName);
    SetText(artifactLevelText, std::to_string(level));
    co_await Helpers::WaitForFixedUpdate();
    if (!self) co_return;
    ButtonCourser::AddFunction(upgradeBtn.Get(), [self] {
        if (ArtifactCard_Artifact* card = self.Get()) card->UpgradeArtifact();
    });
    if (UIManager* ui = UIManager::Instance()) {
        multiplierToken_ = ui->BuyMultiplierUpdateHandler.Add([self] {
            if (ArtifactCard_Artifact* card = self.Get()) card->ChangeArtifactUpgradeCost();
        });
        // The broadcast carries gold; artifact levels are paid in prestige points.
        maxToken_ = ui->MaxBuyHandler.Add([self](const BigInteger&) {
            if (ArtifactCard_Artifact* card = self.Get()) card->ChangeArtifactUpgradeCost(Ledger::PrestigePoints());
        });
    }
    co_await Helpers::WaitForFixedUpdate();
    if (!self) co_return;
    // The shown price is the one for the amount a purchase buys now, which may not be one level.
    ChangeArtifactUpgradeCost(level, 1);
    // From here on OnEnable and RefreshShownPrices may reprice the card. For a fixed buy amount
    // the refresh below does nothing on a hidden card, which then keeps the one-level price until
    // it is enabled.
    initDone_ = true;
    RefreshForCurrentAmount();
    ChangeDescription(artifact, level);
}

void ArtifactCard_Artifact::OnEnable() {
    // Fixed-amount prices are not updated while the card is hidden, so they are caught up here.
    // The flag keeps out an enabling that comes before Init has finished.
    if (initDone_) RefreshForCurrentAmount();
}

// The broadcasts belong to UIManager, not to the card, so both handlers are taken out by the
// tokens Init stored.
void ArtifactCard_Artifact::OnDestroy() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->BuyMultiplierUpdateHandler.Remove(multiplierToken_);
        ui->MaxBuyHandler.Remove(maxToken_);
    }
}

// Null without a registry; the pricing methods then return early and leave the last price on show.
const Generator* ArtifactCard_Artifact::FindGenerator() const {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->GetGenerator(shownName_) : nullptr;
}

// Reads the level from the manager on each call, so the card keeps no copy that could go stale; an
// artifact not owned counts as level 0.
int32_t ArtifactCard_Artifact::CurrentLevel() const {
    ArtifactManager* manager = ArtifactManager::Instance();
    const ActiveArtifact* owned = manager ? manager->GetActiveArtifact(shownName_) : nullptr;
    return owned ? owned->level : 0;
}

// Picks the overload by mode: in maximum mode the points decide the number of levels, otherwise
// the selected amount does.
void ArtifactCard_Artifact::RefreshForCurrentAmount() {
    if (GameFormulas::onMaxBuy) ChangeArtifactUpgradeCost(Ledger::PrestigePoints());
    else ChangeArtifactUpgradeCost();
}

void ArtifactCard_Artifact::ShowPrice() { SetText(artifactUpgradeCostText, BigIntPostfix::ShortForm(upgradeCost)); }

void ArtifactCard_Artifact::ChangeArtifactUpgradeCost(int32_t level, int32_t multiplier) {
    const Generator* gen = FindGenerator();
    if (!gen) return;
    upgradeCost = UpgradePrice::Sum(level, *gen, multiplier <= 1 ? 1 : multiplier);
    ShowPrice();
}

void ArtifactCard_Artifact::ChangeArtifactUpgradeCost() {
    if (!isActiveAndEnabled()) return;
    ChangeArtifactUpgradeCost(CurrentLevel(), GameFormulas::buyMultiplier);
}

void ArtifactCard_Artifact::ChangeArtifactUpgradeCost(const BigInteger& points) {
    const Generator* gen = FindGenerator();
    if (!gen) return;
    // Price and level count come from one result and are stored together, since UpgradeArtifact
    // hands both to the ledger. The member buyMultiplier holds this maximum-mode count; the fixed
    // choice is GameFormulas::buyMultiplier.
    const MaxPurchase max = UpgradePrice::Max(CurrentLevel(), *gen, points);
    upgradeCost = max.price;
    buyMultiplier = max.levels;
    ShowPrice();
}

std::string ArtifactCard_Artifact::Description(const Artifact& artifact, int32_t level) {
    std::string lines;
    for (size_t i = 0; i < artifact.effects.size(); ++i) {
        const auto effect = static_cast<size_t>(artifact.effects[i]);
        // An effect without a text gets no line, while one without a base value still gets a line,
        // with the amount 0. For the first effect, base 0.5 at level 4 puts the amount 2 before "%
        // Gold gain".
        if (effect >= std::size(kEffectTexts)) continue;
        const float base = i < artifact.baseEffects.size() ? artifact.baseEffects[i] : 0.0f;
        lines +=
            "+" + SinglePrecision::ToText(base * static_cast<float>(level)) + std::string(kEffectTexts[effect]) + "\n";
    }
    return lines;
}

void ArtifactCard_Artifact::ChangeDescription(const Artifact& artifact, int32_t level) {
    SetText(artifactDesc, Description(artifact, level));
}

void ArtifactCard_Artifact::ChangeDescription(int32_t level) {
    ResourceManager* registry = ResourceManager::Instance();
    if (const Artifact* artifact = registry ? registry->GetArtifact(shownName_) : nullptr)
        ChangeDescription(*artifact, level);
}

void ArtifactCard_Artifact::UpgradeArtifact() {
    ArtifactManager* manager = ArtifactManager::Instance();
    ActiveArtifact* owned = manager ? manager->GetActiveArtifact(shownName_) : nullptr;
    // Taken before spending: the spend refreshes the shown prices, this card's count with them.
    const int32_t levels = GameFormulas::onMaxBuy ? buyMultiplier : GameFormulas::buyMultiplier;
    // The tests run left to right, so the ledger is asked only for an owned artifact that has a
    // generator. When it refuses, the card stays as it was.
    if (!owned || !FindGenerator() || !Ledger::BuyArtifactLevels(*owned, levels, upgradeCost)) return;
    // Read after the purchase, so that the next price, the description and the label all start
    // from the new level.
    const int32_t level = owned->level;
    if (GameFormulas::onMaxBuy) ChangeArtifactUpgradeCost(Ledger::PrestigePoints());
    else ChangeArtifactUpgradeCost(level, GameFormulas::buyMultiplier);
    ChangeDescription(level);
    SetText(artifactLevelText, std::to_string(level));
    // Reached only after a purchase went through; manager cannot be null here, as owned came from
    // it.
    manager->UpdateMultiplier();
}

void ArtifactCard_Artifact::RefreshShownPrices() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Handles of destroyed cards yield null and are skipped, as are cards still in set-up, which
    // price themselves at the end of Init.
    for (const Handle<ArtifactCard_Artifact>& handle : ui->artifactCardList)
        if (ArtifactCard_Artifact* card = handle.Get(); card && card->initDone_ && card->isActiveAndEnabled())
            card->RefreshForCurrentAmount();
}

void ArtifactCard_Artifact::ShowOwnedLevel(std::string_view artifactName) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    for (const Handle<ArtifactCard_Artifact>& handle : ui->artifactCardList) {
        ArtifactCard_Artifact* card = handle.Get();
        // The loop goes on after a match, so every card of this name is updated.
        if (!card || card->shownName_ != artifactName) continue;
        const int32_t level = card->CurrentLevel();
        SetText(card->artifactLevelText, std::to_string(level));
        card->ChangeDescription(level);
        if (card->initDone_) card->RefreshForCurrentAmount();
    }
}

}  // namespace ulvo
