// Binds a button's clicks to calls named in the layout (the expander, the shop view, panel sizes).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "ui/ui_call.h"

namespace ulvo {

// Sits on a node with a Button; each click runs onClick in order.
class ButtonCalls : public Component {
    ULVO_COMPONENT(ButtonCalls)
public:
    std::vector<UiCall> onClick;

    static void DescribeFields(FieldList<ButtonCalls>& fields);

protected:
    void Start() override;
};

}  // namespace ulvo
