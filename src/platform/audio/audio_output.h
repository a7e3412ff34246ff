// Where sound goes: one looping voice and overlapping one-shots on each of three channels, with a
// volume and a mute flag per channel, and clips loaded by asset path through the resource store.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/enum_names.h"

namespace ulvo {

// The channels the game's sounds play on.
enum class AudioChannelKind { Music = 0, Effects = 1, Fanfare = 2 };
inline constexpr int kAudioChannelKindCount = 3;
inline constexpr EnumNames<AudioChannelKind, 3> kAudioChannelKindNames({"Music", "Effects", "Fanfare"});
constexpr const auto& EnumNamesOf(AudioChannelKind) { return kAudioChannelKindNames; }

// Main thread only. Volumes and mute flags of a channel apply at once to everything playing on it.
class AudioOutput {
public:
    // An output destroyed while installed uninstalls itself.
    virtual ~AudioOutput();

    // The output sound goes to: the installed one, else a silent one.
    static AudioOutput& Current();
    // Installs output (owned by the caller; null puts the silent one back).
    static void Install(AudioOutput* output);

    // The clip at an asset path of the installed resource store (no extension needed). A missing or
    // undecodable file logs one warning and gives an empty clip.
    virtual AudioClip Load(std::string_view path) = 0;

    // Plays clip on the channel's own voice, replacing and restarting whatever that voice played;
    // with loop it repeats without a gap until stopped. An empty clip plays nothing.
    virtual void Play(AudioChannelKind channel, const AudioClip& clip, bool loop) = 0;
    // Plays clip once over everything else on the channel, at volumeScale (0..1) of its volume.
    virtual void PlayOneShot(AudioChannelKind channel, const AudioClip& clip, float volumeScale = 1) = 0;
    // Silences the channel: its own voice and its one-shots.
    virtual void Stop(AudioChannelKind channel) = 0;
    // True while the channel's own voice plays (one-shots do not count).
    virtual bool IsPlaying(AudioChannelKind channel) const = 0;
    // Sounds currently playing on the channel, its own voice and one-shots together.
    virtual int PlayingCount(AudioChannelKind channel) const = 0;

    // Volume 0..1 (clamped).
    void SetVolume(AudioChannelKind channel, float volume);
    float Volume(AudioChannelKind channel) const { return state_[Index(channel)].volume; }
    // A muted channel plays on in silence; unmuting brings back its volume.
    void SetMuted(AudioChannelKind channel, bool muted);
    bool Muted(AudioChannelKind channel) const { return state_[Index(channel)].muted; }

protected:
    static size_t Index(AudioChannelKind channel) { return static_cast<size_t>(channel); }
    // The loudness the channel's sounds play at now: 0 when muted, else its volume.
    float EffectiveVolume(AudioChannelKind channel) const;
    // Called after a channel's volume or mute flag changed.
    virtual void ApplyVolume(AudioChannelKind) {}
    // The bytes of the audio asset at path, or nothing with one warning.
    static std::optional<std::string> ReadClipBytes(std::string_view path);

private:
    struct ChannelState {
        float volume = 1;
        bool muted = false;
    };
    std::array<ChannelState, kAudioChannelKindCount> state_{};
};

}  // namespace ulvo
