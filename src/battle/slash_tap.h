// Turns a press on the battlefield into a slash of the main hero, with the running critical chance.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class SlashTap : public Component {
    ULVO_COMPONENT(SlashTap)
public:
    static constexpr float MAXIMUM_INPUT_TIME = 0.3f;

    float critTemp = 0;  // running critical chance of the next tap; 0 until taken from the hero
    uint32_t coinDetectionLayer = 0;
    float elapsedInputTime = 0;
    bool onTapped = false;

    static void DescribeFields(FieldList<SlashTap>& fields);

    // The main hero's attack: animation, sound, the roll and the queued damage.
    void Slash();

protected:
    void Update() override;
    int UpdateOrder() const override { return -90; }  // right after the battle loop

    // Space and Enter tap here: above the monster's feet, where its body is.
    static constexpr float BATTLEFIELD_CENTRE_HEIGHT = 1.6f;

private:
    // A press at a screen point; a pointer press over the UI only plays the menu tap.
    void HandlePress(Vec3 screen, bool fromPointer);
    void TapBattlefieldCentre();
    void ClearHeroQueue();
};

}  // namespace ulvo
