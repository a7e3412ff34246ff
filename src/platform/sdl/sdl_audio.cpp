/*
 * Plays sound through SDL_mixer, keeping beside each mixing channel a record of the kind it plays
 * for, the samples it holds and its own scale. Open comes first, as it sets up the device and
 * hands out the instance. Load turns stored bytes into a decoded chunk, and Play and PlayOneShot
 * pass such a clip to Start, which rewrites the channel's record before the mixer plays it.
 * Stopping, volume changes and the playing queries all read those records, indexed by mixing
 * channel number.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/null_audio_output.h"
#include "platform/core/platform_log.h"

namespace ulvo {
namespace {

// The first mixing channels belong to the kinds' own voices, in AudioChannelKind order.
constexpr int kReservedChannels = kAudioChannelKindCount;

// The mixer is global to the process, so this flag makes a second Open fail until the first output
// is destroyed.
bool g_open = false;

// Owns one decoded chunk and frees it when the last clip or voice sharing it lets go.
class SdlClipData final : public AudioClipData {
public:
    explicit SdlClipData(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~SdlClipData() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

// Null for a clip without data and for data that another kind of output made; Play and PlayOneShot
// then do nothing.
Mix_Chunk* ChunkOf(const AudioClip& clip) {
    const auto* data = dynamic_cast<const SdlClipData*>(clip.data.get());
    return data ? data->chunk() : nullptr;
}

int OwnChannel(AudioChannelKind channel) { return static_cast<int>(channel); }

// Seconds of sound in a chunk decoded to the device's format.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    // 16-bit stereo takes 2 × 2 = 4 bytes per frame, so at 44100 Hz a chunk of 176400 bytes lasts
    // one second.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * frequency) : 0;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (g_open) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kSpeakers, kChunkFrames) != 0) {
        error = Mix_GetError();
        // Undoes the step that succeeded, so a failed Open leaves no subsystem reference behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(kReservedChannels);
    g_open = true;
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::SdlAudioOutput() {
    for (int i = 0; i < kReservedChannels; ++i)
        voices_[static_cast<size_t>(i)].channel = static_cast<AudioChannelKind>(i);
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    // Release the samples while the mixer is still open; clips held elsewhere free theirs later.
    for (Voice& v : voices_) v.clip.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

AudioClip SdlAudioOutput::Load(std::string_view path) {
    const std::optional<std::string> bytes = ReadClipBytes(path);
    if (!bytes) return {};
    // The stream reads bytes in place, so bytes must live until decoding ends; the 1 passed to the
    // loader makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        PlatformLog::Write(LogSeverity::Warning,
                           "audio clip " + std::string(path) + " could not be decoded: " + Mix_GetError());
        return {};
    }
    return AudioClip{std::string(path), std::make_shared<const SdlClipData>(chunk), ChunkSeconds(chunk)};
}

// An effective volume of 0.5 and a scale of 0.5 give 0.25 × 128 = 32.
int SdlAudioOutput::MixVolume(const Voice& voice) const {
    const float loudness = EffectiveVolume(voice.channel) * voice.scale;
    return static_cast<int>(std::lround(std::clamp(loudness, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioOutput::Start(int mixChannel, AudioChannelKind channel, const AudioClip& clip, int loops, float scale) {
    // Must come before v.clip is replaced: that assignment may free the old samples, which the
    // mixer could still be reading.
    Mix_HaltChannel(mixChannel);
    Voice& v = voices_[static_cast<size_t>(mixChannel)];
    v.channel = channel;
    v.clip = clip.data;
    // std::clamp would let NaN through, since comparisons with it are false, so NaN becomes
    // silence first.
    v.scale = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, 1.0f);
    // A running count rather than a time; TakeOneShotChannel compares it to find the oldest sound.
    v.started = ++started_;
    // Volume first, so the sound never starts at the channel's previous loudness.
    Mix_Volume(mixChannel, MixVolume(v));
    if (Mix_PlayChannel(mixChannel, ChunkOf(clip), loops) < 0) {
        PlatformLog::Write(LogSeverity::Warning, "audio clip " + clip.path + " could not play: " + Mix_GetError());
        v.clip.reset();
    }
}

void SdlAudioOutput::Play(AudioChannelKind channel, const AudioClip& clip, bool loop) {
    if (!ChunkOf(clip)) return;
    // For the mixer -1 repeats without end and 0 plays once. Whatever the kind's own voice was
    // playing is cut off.
    Start(OwnChannel(channel), channel, clip, loop ? -1 : 0, 1);
}

int SdlAudioOutput::TakeOneShotChannel() {
    int oldest = kReservedChannels;
    for (int ch = kReservedChannels; ch < kMixChannels; ++ch) {
        if (!VoicePlaying(ch)) return ch;
        if (voices_[static_cast<size_t>(ch)].started < voices_[static_cast<size_t>(oldest)].started) oldest = ch;
    }
    return oldest;  // every channel busy: the oldest one-shot gives way
}

void SdlAudioOutput::PlayOneShot(AudioChannelKind channel, const AudioClip& clip, float volumeScale) {
    if (!ChunkOf(clip)) return;
    Start(TakeOneShotChannel(), channel, clip, 0, volumeScale);
}

// Ends the kind's one-shots as well as its own voice.
void SdlAudioOutput::Stop(AudioChannelKind channel) {
    for (int ch = 0; ch < kMixChannels; ++ch) {
        Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.channel != channel || !v.clip) continue;
        Mix_HaltChannel(ch);
        v.clip.reset();
    }
}

// A voice keeps its clip after the sound has run out, so the mixer is asked as well.
bool SdlAudioOutput::VoicePlaying(int mixChannel) const {
    return voices_[static_cast<size_t>(mixChannel)].clip && Mix_Playing(mixChannel) != 0;
}

bool SdlAudioOutput::IsPlaying(AudioChannelKind channel) const { return VoicePlaying(OwnChannel(channel)); }

int SdlAudioOutput::PlayingCount(AudioChannelKind channel) const {
    int n = 0;
    for (int ch = 0; ch < kMixChannels; ++ch)
        n += voices_[static_cast<size_t>(ch)].channel == channel && VoicePlaying(ch);
    return n;
}

// Works from each voice's stored scale, so one-shots keep their relative loudness when the kind's
// volume changes.
void SdlAudioOutput::ApplyVolume(AudioChannelKind channel) {
    for (int ch = 0; ch < kMixChannels; ++ch) {
        const Voice& v = voices_[static_cast<size_t>(ch)];
        if (v.channel == channel && v.clip) Mix_Volume(ch, MixVolume(v));
    }
}

int SdlAudioOutput::MixVolumeOf(int mixChannel) { return Mix_Volume(mixChannel, -1); }

std::unique_ptr<AudioOutput> OpenAudioOutput() {
    std::string error;
    if (std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(error)) return output;
    PlatformLog::Write(LogSeverity::Warning, "no audio device (" + error + "); the game runs silently");
    return std::make_unique<NullAudioOutput>();
}

}  // namespace ulvo
