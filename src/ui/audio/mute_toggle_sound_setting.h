// A mute switch of one sound channel on the settings page.
#pragma once

#include "platform/audio/audio_output.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/pointer_events.h"

namespace ulvo {

class MuteToggle_SoundSetting : public Component, public IPointerClickHandler {
    ULVO_COMPONENT(MuteToggle_SoundSetting)
public:
    AudioChannelKind channel = AudioChannelKind::Music;
    Handle<GameObject> mutedMark;  // shown while the channel is muted

    static void DescribeFields(FieldList<MuteToggle_SoundSetting>& fields);

    // Flips the channel's mute flag through the audio manager and shows the new state.
    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    void ShowState();
};

}  // namespace ulvo
