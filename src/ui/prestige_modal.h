// The prestige confirmation: the stage now against the stage of the last prestige, the points it
// yields, and the confirm that starts the run over.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class Prestige_Modal : public Component {
    ULVO_COMPONENT(Prestige_Modal)
public:
    Handle<Text> rewardText;
    Handle<Text> beforeStageText;
    Handle<Text> afterStageText;
    Handle<Button> confirmBtn;
    Handle<Button> closeBtn;

    static void DescribeFields(FieldList<Prestige_Modal>& fields);

    // Fills the texts from the profile's highestLevel and the current stage; runs whenever the
    // modal is shown.
    void Init();
    void ChangeRewardText(const BigInteger& points);
    void ChangeBeforeStage(int32_t level);
    void ChangeNowStage(int32_t level);
    // The current stage.
    void ChangeNowStage();
    // Both stage texts, the after text followed by the difference.
    void ChangeStageText(int32_t before, int32_t current);
    // Prestiges once: nothing inside a dungeon, while the modal is hidden or below the prestige
    // stage (a second click of the same confirm).
    void ConfirmPrestige();
    // Hides the modal and the main modal window.
    void CloseWindow();

    // "(+0)", or the difference in red (below) or green (above) with its sign.
    static std::string StageDifference(int32_t before, int32_t current);

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool bound_ = false;
};

}  // namespace ulvo
