// The full-screen plate naming the stage area or dungeon the player enters; hides after 3 s.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class StageTransitionOverlay : public Component {
    ULVO_COMPONENT(StageTransitionOverlay)
public:
    static constexpr float SHOW_SECONDS = 3;

    std::vector<Handle<GameObject>> stagePlates;    // one per stage area, in stageId order
    std::vector<Handle<GameObject>> dungeonPlates;  // one per dungeon scenery, in scenery order

    static void DescribeFields(FieldList<StageTransitionOverlay>& fields);

    // Hides every plate and shows stage plate stageId (1-based); an id outside the list shows none.
    void ShowTransition(int stageId);
    // Hides every plate and shows dungeon plate dungeonId (1-based).
    void ShowDungeonTransition(int dungeonId);
    // Hides every stage plate, then every dungeon plate.
    void DisableAllPlate();

protected:
    // Each activation starts the timer that hides the overlay; a re-activation while shown starts none.
    void OnEnable() override;
    // A modal (the prestige confirmation, the capsule, the gacha result) ends the plate: the plate
    // is drawn over the menu's layouts and would cover it.
    void LateUpdate() override;

private:
    Task HideAfterShowing();
    static void ShowPlate(const std::vector<Handle<GameObject>>& plates, int oneBasedId);
};

}  // namespace ulvo
