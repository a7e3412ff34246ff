/*
 * Loads the clips into three lists and plays them by enumeration value through three sources, one
 * each for music, effects and fanfares. Init fills the lists in path order, and the play methods
 * turn an identifier into an index that ClipAt checks against what has been loaded so far. A sound
 * asked for too early is therefore skipped. Volume is set for all three sources together, while
 * each has its own mute flag.
 */
#include "ui/audio/audio_manager.h"

#include "platform/core/random.h"
#include "util/l_logger.h"
#include "util/pre_loader.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(AudioManager)

void AudioManager::DescribeFields(FieldList<AudioManager>& f) {
    f("bgmSource", &AudioManager::bgmSource);
    f("sfxSource", &AudioManager::sfxSource);
    f("fanfareSource", &AudioManager::fanfareSource);
}

void AudioManager::Awake() { Store(this); }

Task AudioManager::Init() {
    if (AudioSource* music = bgmSource.Get()) music->SetLoop(true);
    // Builds the callback that appends a loaded clip to the given list. It holds the list by
    // reference, so the list has to outlive the load.
    auto loadInto = [](std::vector<AudioClip>& list) {
        return [&list](AudioClip clip) { list.push_back(std::move(clip)); };
    };
    // Each load is awaited before the next begins, which keeps a clip's index equal to its path's
    // position.
    for (std::string_view path : BGM_PATHS) co_await PreLoader::LoadAudio(std::string(path), loadInto(bgmClips));
    for (std::string_view path : SFX_PATHS) co_await PreLoader::LoadAudio(std::string(path), loadInto(sfxClips));
    for (std::string_view path : FANFARE_PATHS)
        co_await PreLoader::LoadAudio(std::string(path), loadInto(fanfareClips));
    // Becomes true only after the last fanfare; the lists can already be partly filled before
    // that.
    alreadyInit = true;
}

const AudioClip* AudioManager::ClipAt(const std::vector<AudioClip>& list, size_t index) {
    if (index < list.size()) return &list[index];
    // Asking before loading has reached the clip is a caller's mistake; it plays nothing.
    LLogger::E("sound requested before its clip was loaded (index " + std::to_string(index) + ")");
    return nullptr;
}

void AudioManager::PlayBGM(BGM clip) {
    AudioSource* music = bgmSource.Get();
    // An empty list returns silently, while a list that is filled but still too short goes on to
    // ClipAt, which logs the request.
    if (!music || bgmClips.empty()) return;
    const AudioClip* track = ClipAt(bgmClips, static_cast<size_t>(clip));
    if (!track) return;
    music->Stop();
    music->SetClip(*track);
    music->Play();
}

void AudioManager::PlaySFX(SFX clip) {
    AudioSource* effects = sfxSource.Get();
    if (!effects || sfxClips.empty()) return;
    if (const AudioClip* sound = ClipAt(sfxClips, static_cast<size_t>(clip))) effects->PlayOneShot(*sound);
}

void AudioManager::PlayFanfare(FANFARE clip) {
    AudioSource* fanfare = fanfareSource.Get();
    if (!fanfare || fanfareClips.empty()) return;
    if (const AudioClip* sound = ClipAt(fanfareClips, static_cast<size_t>(clip))) fanfare->PlayOneShot(*sound);
}

void AudioManager::PlaySlashSound() {
    // The upper end is exclusive, hence the + 1: Range(13, 16) gives 13, 14 or 15.
    PlaySFX(static_cast<SFX>(Random::Range(static_cast<int>(SFX::SLASH_A), static_cast<int>(SFX::SLASH_C) + 1)));
}

void AudioManager::PlayTapAttackSound() {
    PlaySFX(
        static_cast<SFX>(Random::Range(static_cast<int>(SFX::TAP_ATTACK_A), static_cast<int>(SFX::TAP_ATTACK_B) + 1)));
}

void AudioManager::SetUniversalVolume(float volume) {
    // Takes a percentage, so 70 sets 0.7 on each source; the value is not clamped here.
    for (const Handle<AudioSource>& source : {bgmSource, sfxSource, fanfareSource})
        if (AudioSource* s = source.Get()) s->SetVolume(volume / 100.0f);
}

void AudioManager::SetBGMMuted() {
    if (AudioSource* s = bgmSource.Get()) s->SetMute(!s->mute());
}

void AudioManager::SetSFXMuted() {
    if (AudioSource* s = sfxSource.Get()) s->SetMute(!s->mute());
}

void AudioManager::SetFanfareMuted() {
    if (AudioSource* s = fanfareSource.Get()) s->SetMute(!s->mute());
}

}  // namespace ulvo
