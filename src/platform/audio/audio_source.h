// A scene component that plays sounds on one channel of the audio output: its own clip (looping or
// not) and any number of overlapping one-shots.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// The source sets its channel's volume and mute flag: when it goes live, when they change and when
// it plays. Two sources on one channel share them (the last one to set them wins). Switching the
// source or its object off stops its channel.
class AudioSource : public Component {
    ULVO_COMPONENT(AudioSource)
public:
    static void DescribeFields(FieldList<AudioSource>& f);

    AudioChannelKind channel() const { return channel_; }
    void SetChannel(AudioChannelKind channel);
    // The clip Play starts. A clip named only by path is loaded on the first Play.
    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts clip from its beginning on the channel's own voice (restarting it when it plays already).
    // Nothing happens without a clip or while the source is not live.
    void Play();
    // Silences the channel, one-shots included.
    void Stop();
    // True while the channel's own voice plays.
    bool isPlaying() const;
    // Plays clip once over whatever plays; volumeScale multiplies the source's volume.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyChannelSettings() const;
    // False (with a warning) while the source cannot play.
    bool CanPlay() const;

    AudioChannelKind channel_ = AudioChannelKind::Effects;
    AudioClip clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool clipLoadTried_ = false;
};

}  // namespace ulvo
