// The row of volume presets on the settings page: one selected at a time, setting every channel.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class ClickableSlider_SoundSetting;

class Sound_Setting : public Component {
    ULVO_COMPONENT(Sound_Setting)
public:
    std::vector<Handle<ClickableSlider_SoundSetting>> sliderList;
    Handle<ClickableSlider_SoundSetting> sliderSelected;  // the preset selected at start, then the current one

    static void DescribeFields(FieldList<Sound_Setting>& fields);

    void Subscribe(ClickableSlider_SoundSetting* slider);
    // Moves the selection to slider and applies its volume to every channel.
    void OnSliderSelected(ClickableSlider_SoundSetting* slider);

protected:
    // Shows the starting preset as selected without changing the volume.
    void Start() override;
};

}  // namespace ulvo
