// The artifacts page: the roll that spends prestige points on a new artifact, and the card list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/artifact_class.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class ArtifactPage : public Component {
    ULVO_COMPONENT(ArtifactPage)
public:
    Handle<Button> rollArtifactBtn;
    Handle<Text> rollCostText;
    Handle<GameObject> contentTransform;  // the list that holds the artifact cards
    BigInteger rollCost = 0;              // prestige points of the next roll

    static void DescribeFields(FieldList<ArtifactPage>& fields);

    // Staged: binds the roll button and prices the roll for artifactCount owned artifacts.
    Task Init(int32_t artifactCount);
    // The roll's price for count owned artifacts (Fibonacci: 1, 2, 3, 5, 8, ...) and its button
    // text; the button is disabled while every artifact is owned.
    void ChangeRollCost(int32_t count);
    // Spends rollCost on a new artifact at level 1; nothing when every artifact is owned or the
    // points fall short.
    void RollArtifact();
    // The roll button's text for a price: "Use 2 prestige points to get a new artifact".
    static std::string RollText(const BigInteger& cost);

    // The roll button looks usable only while the points pay for a roll and an artifact is left.
    void ShowAffordable();

private:
    // The rank of a roll, drawn from the gacha's artifact table; nothing without one.
    static std::optional<ArtifactClass> DrawRank();
};

}  // namespace ulvo
