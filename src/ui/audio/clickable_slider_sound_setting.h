// One volume preset of the settings page: a click selects it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/pointer_events.h"

namespace ulvo {

class Sound_Setting;

class ClickableSlider_SoundSetting : public Component, public IPointerClickHandler {
    ULVO_COMPONENT(ClickableSlider_SoundSetting)
public:
    Handle<Sound_Setting> mainSetting;
    Handle<GameObject> toggleOn;  // shown while this preset is selected
    float initialValue = 100;     // the preset's volume in percent

    static void DescribeFields(FieldList<ClickableSlider_SoundSetting>& fields);

    void OnPointerClick(PointerEventData& event) override;
    void Select();
    void Deselect();

protected:
    void Start() override;
};

}  // namespace ulvo
