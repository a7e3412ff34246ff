/*
 * Flips the mute flag of one audio channel on a click and shows the result with a mark. No copy of
 * the flag is kept here: ShowState reads it back from the source after a click and whenever the
 * component is enabled, so the mark catches up with changes made while it was disabled.
 */
#include "ui/audio/mute_toggle_sound_setting.h"

#include "platform/core/game_object.h"
#include "ui/audio/audio_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MuteToggle_SoundSetting)

void MuteToggle_SoundSetting::DescribeFields(FieldList<MuteToggle_SoundSetting>& f) {
    f("channel", &MuteToggle_SoundSetting::channel);
    f("mutedMark", &MuteToggle_SoundSetting::mutedMark);
}

namespace {

AudioSource* SourceOf(AudioManager& audio, AudioChannelKind channel) {
    switch (channel) {
        case AudioChannelKind::Music: return audio.bgmSource.Get();
        case AudioChannelKind::Fanfare: return audio.fanfareSource.Get();
        // Effects leaves the switch for the final return, which gives every path a result.
        case AudioChannelKind::Effects: break;
    }
    return audio.sfxSource.Get();
}

}  // namespace

void MuteToggle_SoundSetting::OnPointerClick(PointerEventData&) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    switch (channel) {
        case AudioChannelKind::Music: audio->SetBGMMuted(); break;
        case AudioChannelKind::Effects: audio->SetSFXMuted(); break;
        case AudioChannelKind::Fanfare: audio->SetFanfareMuted(); break;
    }
    ShowState();
}

void MuteToggle_SoundSetting::OnEnable() { ShowState(); }

void MuteToggle_SoundSetting::ShowState() {
    AudioManager* audio = AudioManager::Instance();
    AudioSource* source = audio ? SourceOf(*audio, channel) : nullptr;
    // Without a manager or a source the mark is hidden, just as for a channel that is not muted.
    if (GameObject* mark = mutedMark.Get()) mark->SetActive(source && source->mute());
}

}  // namespace ulvo
