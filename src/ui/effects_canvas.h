// The game canvas of the floating numbers, drawn over the battle but never over a modal.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// On the world-space canvas that holds the damage numbers (UIManager::gameCanvas): the canvas
// draws after the screen's own layouts, so it stops drawing while a full-screen advert, the main
// modal window or the gacha result covers the battle. The numbers go on rising and fading unseen.
class EffectsCanvas : public Component {
    ULVO_COMPONENT(EffectsCanvas)
public:
    static void DescribeFields(FieldList<EffectsCanvas>&) {}

protected:
    void LateUpdate() override;
};

}  // namespace ulvo
