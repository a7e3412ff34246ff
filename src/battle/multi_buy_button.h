// One choice of the buy-amount control (1, 10, 25, 50, 100 or MAX levels per purchase).
#pragma once

#include "battle/multi_buy.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// Sits on a node with a Button; a click selects this choice.
class MultiBuy_Button : public Component {
    ULVO_COMPONENT(MultiBuy_Button)
public:
    Handle<GameObject> selected;  // marker shown while this choice is active
    MultiBuy multiBuyType = MultiBuy::ONE;

    static void DescribeFields(FieldList<MultiBuy_Button>& fields);

    // Sets the shared buy amount, marks this choice alone and tells the price labels.
    void OnClick();
    void SetSelected(bool on);

protected:
    void Start() override;
};

}  // namespace ulvo
