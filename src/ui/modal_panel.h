// Holds the prestige window of the modal layer.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class ModalPanel : public Component {
    ULVO_COMPONENT(ModalPanel)
public:
    Handle<GameObject> prestigeWindow;  // the prestige confirmation box

    static void DescribeFields(FieldList<ModalPanel>& fields);
};

}  // namespace ulvo
