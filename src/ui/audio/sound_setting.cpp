/*
 * Keeps one volume preset selected: a clicked preset reports to OnSliderSelected, which moves the
 * marker and passes the preset's initialValue to the audio manager.
 */
#include "ui/audio/sound_setting.h"

#include "ui/audio/audio_manager.h"
#include "ui/audio/clickable_slider_sound_setting.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Sound_Setting)

void Sound_Setting::DescribeFields(FieldList<Sound_Setting>& f) { f("sliderSelected", &Sound_Setting::sliderSelected); }

void Sound_Setting::Subscribe(ClickableSlider_SoundSetting* slider) { sliderList.push_back(slider); }

void Sound_Setting::Start() {
    if (ClickableSlider_SoundSetting* selected = sliderSelected.Get()) selected->Select();
}

void Sound_Setting::OnSliderSelected(ClickableSlider_SoundSetting* slider) {
    if (!slider) return;
    // Deselecting comes before selecting, so that a click on the current preset ends with its
    // marker still shown.
    if (ClickableSlider_SoundSetting* previous = sliderSelected.Get()) previous->Deselect();
    sliderSelected = slider;
    slider->Select();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetUniversalVolume(slider->initialValue);
}

}  // namespace ulvo
