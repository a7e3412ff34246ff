// The settings page holder (its controls are the sound settings).
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class SettingPage : public Component {
    ULVO_COMPONENT(SettingPage)
public:
    static void DescribeFields(FieldList<SettingPage>& fields);
};

}  // namespace ulvo
