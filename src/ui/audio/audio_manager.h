// Plays the game's music, effects and fanfares by their identifiers.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "ui/audio/sound_ids.h"

namespace ulvo {

class AudioManager : public Component, public SceneSingleton<AudioManager> {
    ULVO_COMPONENT(AudioManager)
public:
    static constexpr std::string_view BGM_PATH = "Audios/BGM/";
    static constexpr std::string_view SFX_PATH = "Audios/SFX/";

    Handle<AudioSource> bgmSource;
    Handle<AudioSource> sfxSource;
    Handle<AudioSource> fanfareSource;
    std::vector<AudioClip> bgmClips;
    std::vector<AudioClip> sfxClips;
    std::vector<AudioClip> fanfareClips;
    bool alreadyInit = false;

    static void DescribeFields(FieldList<AudioManager>& fields);

    // Loads the 34 clips in enumeration order, one per fixed step; a missing one leaves an empty
    // slot so that indices stay aligned.
    Task Init();
    // Restarts the music channel with the track, looping.
    void PlayBGM(BGM clip);
    void PlaySFX(SFX clip);
    void PlayFanfare(FANFARE clip);
    // One of the three slash sounds, at random.
    void PlaySlashSound();
    // One of the two tap-attack sounds, at random.
    void PlayTapAttackSound();
    // Every channel's volume to volume / 100.
    void SetUniversalVolume(float volume);
    // Each flips its channel's mute flag.
    void SetBGMMuted();
    void SetSFXMuted();
    void SetFanfareMuted();

protected:
    void Awake() override;

private:
    // The clip at index of list, or nullptr (logged) when the list is too short.
    static const AudioClip* ClipAt(const std::vector<AudioClip>& list, size_t index);
};

}  // namespace ulvo
