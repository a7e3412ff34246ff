/*
 * Passes a click on one volume preset to its Sound_Setting, which calls back Select and Deselect
 * to show or hide the marker. The preset keeps no selected flag and sets no volume itself; the
 * setting reads initialValue from it.
 */
#include "ui/audio/clickable_slider_sound_setting.h"

#include "platform/core/game_object.h"
#include "ui/audio/sound_setting.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ClickableSlider_SoundSetting)

void ClickableSlider_SoundSetting::DescribeFields(FieldList<ClickableSlider_SoundSetting>& f) {
    f("mainSetting", &ClickableSlider_SoundSetting::mainSetting);
    f("toggleOn", &ClickableSlider_SoundSetting::toggleOn);
    f("initialValue", &ClickableSlider_SoundSetting::initialValue);
}

void ClickableSlider_SoundSetting::Start() {
    // Adds the preset to the setting's list; clicks do not depend on this, as they pass the preset
    // itself.
    if (Sound_Setting* setting = mainSetting.Get()) setting->Subscribe(this);
}

void ClickableSlider_SoundSetting::OnPointerClick(PointerEventData&) {
    if (Sound_Setting* setting = mainSetting.Get()) setting->OnSliderSelected(this);
}

void ClickableSlider_SoundSetting::Select() {
    if (GameObject* marker = toggleOn.Get()) marker->SetActive(true);
}

void ClickableSlider_SoundSetting::Deselect() {
    if (GameObject* marker = toggleOn.Get()) marker->SetActive(false);
}

}  // namespace ulvo
