// The card of one owned artifact: its picture, effects and level, and the level purchase.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/artifact.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

struct Generator;

class ArtifactCard_Artifact : public Component {
    ULVO_COMPONENT(ArtifactCard_Artifact)
public:
    Handle<Image> portrait;
    Handle<Text> artifactNameText;
    Handle<Text> artifactDesc;
    Handle<Text> artifactUpgradeCostText;
    Handle<Text> artifactLevelText;
    Handle<Button> upgradeBtn;
    Handle<Image> rankFrame;     // framed in the colour of the artifact's class
    Handle<Text> rankText;       // the class letter
    BigInteger upgradeCost = 0;  // prestige points of the shown purchase
    int32_t buyMultiplier = 1;   // levels of a maximum-mode purchase

    static void DescribeFields(FieldList<ArtifactCard_Artifact>& fields);

    // Staged set-up: picture, name and level; the upgrade button and the buy-amount broadcasts;
    // the price for the selected buy amount and the description.
    Task Init(Artifact artifact, int32_t level);

    // Price of multiplier levels from level (one level for 1 or less).
    void ChangeArtifactUpgradeCost(int32_t level, int32_t multiplier);
    // While the card is shown: the price of GameFormulas.buyMultiplier levels from the current one.
    void ChangeArtifactUpgradeCost();
    // Maximum mode: the most levels the points pay for (at least one), and their price.
    void ChangeArtifactUpgradeCost(const BigInteger& points);
    void ChangeDescription(const Artifact& artifact, int32_t level);
    // The description of the shown artifact at level.
    void ChangeDescription(int32_t level);
    // Buys the shown price's levels with prestige points; nothing when they fall short.
    void UpgradeArtifact();

    // The name of the artifact the card shows.
    const std::string& ShownName() const { return shownName_; }
    // One line per effect: "+", base x level, the effect's card text, "\n".
    static std::string Description(const Artifact& artifact, int32_t level);
    // The price and count of every card shown follow the prestige points and the buy amount.
    static void RefreshShownPrices();
    // The card of the owned artifact of this name shows its level anew, after it changed from
    // elsewhere (a server's account restored over a save's roster).
    static void ShowOwnedLevel(std::string_view artifactName);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    const Generator* FindGenerator() const;
    int32_t CurrentLevel() const;
    void RefreshForCurrentAmount();
    void ShowPrice();

    std::string shownName_;
    bool initDone_ = false;
    int multiplierToken_ = 0;
    int maxToken_ = 0;
};

}  // namespace ulvo
