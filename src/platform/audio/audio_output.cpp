#include "platform/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/null_audio_output.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

AudioOutput* g_installed = nullptr;

}  // namespace

AudioOutput::~AudioOutput() {
    if (g_installed == this) g_installed = nullptr;
}

AudioOutput& AudioOutput::Current() {
    static NullAudioOutput silent;
    return g_installed ? *g_installed : silent;
}

void AudioOutput::Install(AudioOutput* output) { g_installed = output; }

void AudioOutput::SetVolume(AudioChannelKind channel, float volume) {
    // NaN counts as silence rather than spreading into the mixer.
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    state_[Index(channel)].volume = clamped;
    ApplyVolume(channel);
}

void AudioOutput::SetMuted(AudioChannelKind channel, bool muted) {
    state_[Index(channel)].muted = muted;
    ApplyVolume(channel);
}

float AudioOutput::EffectiveVolume(AudioChannelKind channel) const {
    const ChannelState& s = state_[Index(channel)];
    return s.muted ? 0.0f : s.volume;
}

std::optional<std::string> AudioOutput::ReadClipBytes(std::string_view path) {
    const ResourceStore* store = ResourceStore::Installed();
    if (!store) {
        PlatformLog::Write(LogSeverity::Warning, "audio clip " + std::string(path) + ": no resource store installed");
        return std::nullopt;
    }
    // Callers may name the file with its extension; the store looks assets up without one.
    std::string_view bare = path;
    for (std::string_view suffix : {".wav", ".ogg"})
        if (bare.size() > suffix.size() && bare.substr(bare.size() - suffix.size()) == suffix)
            bare.remove_suffix(suffix.size());
    const std::optional<AssetEntry> entry = store->Find(bare, AssetKind::Audio);
    if (!entry) {
        PlatformLog::Write(LogSeverity::Warning, "audio clip not found: " + std::string(path));
        return std::nullopt;
    }
    return store->ReadBytes(*entry);  // logs its own line when the file cannot be read
}

}  // namespace ulvo
