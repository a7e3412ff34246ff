// Sound through SDL_mixer: 44.1 kHz stereo, 32 mixing channels, clips decoded from the resource store.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace ulvo {

// Each channel kind owns one reserved mixing channel for its own voice (music loops there, played
// as a whole decoded chunk so the loop joins without a gap); one-shots of any kind take a free
// channel from the other 29, the oldest one-shot giving way when all are busy. Volume and mute of a
// kind are applied to every mixing channel that plays for it. One instance at a time; main thread only.
class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kSpeakers = 2;
    static constexpr int kChunkFrames = 1024;
    static constexpr int kMixChannels = 32;

    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver); null with the reason in
    // error when there is none.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    // Halts every sound and closes the device.
    ~SdlAudioOutput() override;

    AudioClip Load(std::string_view path) override;
    void Play(AudioChannelKind channel, const AudioClip& clip, bool loop) override;
    void PlayOneShot(AudioChannelKind channel, const AudioClip& clip, float volumeScale = 1) override;
    void Stop(AudioChannelKind channel) override;
    bool IsPlaying(AudioChannelKind channel) const override;
    int PlayingCount(AudioChannelKind channel) const override;

    // The SDL_mixer volume (0..128) the mixing channel plays at, for checks.
    static int MixVolumeOf(int mixChannel);

protected:
    void ApplyVolume(AudioChannelKind channel) override;

private:
    SdlAudioOutput();

    // What a mixing channel plays; the clip is held so its samples outlive the sound.
    struct Voice {
        AudioChannelKind channel = AudioChannelKind::Effects;
        std::shared_ptr<const AudioClipData> clip;
        float scale = 1;
        uint64_t started = 0;
    };
    int TakeOneShotChannel();
    void Start(int mixChannel, AudioChannelKind channel, const AudioClip& clip, int loops, float scale);
    bool VoicePlaying(int mixChannel) const;
    int MixVolume(const Voice& voice) const;

    std::array<Voice, kMixChannels> voices_{};
    uint64_t started_ = 0;
};

// The output the backend installs: SDL_mixer when a device opens, otherwise the silent output after
// one log line that says why.
std::unique_ptr<AudioOutput> OpenAudioOutput();

}  // namespace ulvo
