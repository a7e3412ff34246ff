/*
 * Each LateUpdate works out the canvas's enabled state afresh from two BattleCover flags, so
 * nothing has to restore it.
 */
#include "ui/effects_canvas.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "ui/battle_cover.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(EffectsCanvas)

void EffectsCanvas::LateUpdate() {
    if (Canvas* canvas = gameObject()->GetComponent<Canvas>())
        canvas->SetEnabled(!BattleCover::AdvertShown() && !BattleCover::ModalShown());
}

}  // namespace ulvo
