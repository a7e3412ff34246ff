/*
 * Plays sounds through whichever AudioOutput is current at the time of each call. Volume and mute
 * are stored here and pushed to the output by ApplyChannelSettings; setters on an inactive source
 * only store them, and OnEnable pushes them later.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/platform_log.h"

namespace ulvo {

void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
    f("channel", &AudioSource::channel_);
    f("clip", &AudioSource::clip_);
    f("loop", &AudioSource::loop_);
    f("volume", &AudioSource::volume_);
    f("mute", &AudioSource::mute_);
}
ULVO_REGISTER_COMPONENT(AudioSource)

void AudioSource::SetChannel(AudioChannelKind channel) {
    channel_ = channel;
    if (isActiveAndEnabled()) ApplyChannelSettings();
}

void AudioSource::SetClip(AudioClip clip) {
    clip_ = std::move(clip);
    // A new clip may need loading as well, so it gets its own single attempt.
    clipLoadTried_ = false;
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because std::clamp would pass it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (isActiveAndEnabled()) ApplyChannelSettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (isActiveAndEnabled()) ApplyChannelSettings();
}

void AudioSource::ApplyChannelSettings() const {
    AudioOutput& out = AudioOutput::Current();
    out.SetVolume(channel_, volume_);
    out.SetMuted(channel_, mute_);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    PlatformLog::Write(LogSeverity::Warning, "an audio source that is switched off cannot play");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // A clip named by a template is loaded once, on first use; a failed load is not retried.
    if (!clip_ && !clip_.path.empty() && !clipLoadTried_) {
        clipLoadTried_ = true;
        if (AudioClip loaded = AudioOutput::Current().Load(clip_.path)) clip_ = std::move(loaded);
    }
    if (!clip_) return;
    // Pushed before starting, so the sound does not begin at settings another source left on the
    // channel.
    ApplyChannelSettings();
    AudioOutput::Current().Play(channel_, clip_, loop_);
}

void AudioSource::Stop() { AudioOutput::Current().Stop(channel_); }

bool AudioSource::isPlaying() const { return AudioOutput::Current().IsPlaying(channel_); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The clip is tested first, so an empty one returns without the switched-off warning. Unlike
    // Play, a clip holding only a path is not loaded here.
    if (!clip || !CanPlay()) return;
    ApplyChannelSettings();
    AudioOutput::Current().PlayOneShot(channel_, clip, volumeScale);
}

void AudioSource::OnEnable() { ApplyChannelSettings(); }

void AudioSource::OnDisable() { Stop(); }

}  // namespace ulvo
