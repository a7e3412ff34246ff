// The silent output used when there is no audio device: clips resolve, nothing sounds.
#pragma once

#include "platform/audio/audio_output.h"

namespace ulvo {

// Load still finds assets (a missing one logs as usual) so the game behaves the same without sound;
// every clip it gives is silent and nothing ever reads as playing.
class NullAudioOutput final : public AudioOutput {
public:
    AudioClip Load(std::string_view path) override;
    void Play(AudioChannelKind, const AudioClip&, bool) override {}
    void PlayOneShot(AudioChannelKind, const AudioClip&, float) override {}
    void Stop(AudioChannelKind) override {}
    bool IsPlaying(AudioChannelKind) const override { return false; }
    int PlayingCount(AudioChannelKind) const override { return 0; }
};

}  // namespace ulvo
