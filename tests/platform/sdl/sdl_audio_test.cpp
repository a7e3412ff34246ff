// SDL_mixer output on the dummy audio driver: loading generated waves, looping music, overlapping
// one-shots, per-channel volume and mute, missing and broken clips, and no device at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// A mono 16-bit PCM wave of a sine tone.
void WriteWave(const std::filesystem::path& file, float seconds, int rate = 22050) {
    // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5, so 1102 samples are written.
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    std::ofstream out(file, std::ios::binary);
    // Copies the integer's own bytes, which gives the little-endian order of a RIFF header on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes and the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes for each mono sample; the next two fields are the bytes per
    // frame and the bits per sample.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Gives each test a fresh SdlAudioOutput on SDL's dummy driver, while the wave files are written
// once for the whole suite. The store, the log sink and the output are installed globally, so the
// previous store and sink are remembered and put back.
class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("ulvo_sdl_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Audios/SFX");
        std::filesystem::create_directories(root / "Audios/BGM");
        WriteWave(root / "Audios/SFX/Blip.wav", 0.05f);
        WriteWave(root / "Audios/BGM/Loop.wav", 0.1f, 44100);
        // The file exists but holds no valid wave, which separates a decoding failure from a
        // missing clip.
        std::ofstream(root / "Audios/SFX/Broken.wav") << "RIFF but nothing a decoder could use";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root); }

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        previousStore = ResourceStore::Installed();
        ResourceStore::Install(&store);
        previousSink = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { log.emplace_back(text); });
        std::string error;
        output = SdlAudioOutput::Open(error);
        ASSERT_TRUE(output) << error;
        // Installs a plain pointer; the fixture's unique_ptr keeps the ownership.
        AudioOutput::Install(output.get());
    }
    void TearDown() override {
        // The output closes first, while the capturing sink and the test's store are still
        // installed.
        output.reset();
        PlatformLog::SetSink(previousSink);
        ResourceStore::Install(previousStore);
    }
    // The mixer volumes (0..128) of the mixing channels now playing.
    static std::vector<int> PlayingVolumes() {
        // Channels are visited in ascending order, so the expected lists depend on which mixing
        // channel each sound was given. Channels that have finished are skipped.
        std::vector<int> volumes;
        for (int ch = 0; ch < SdlAudioOutput::kMixChannels; ++ch)
            if (Mix_Playing(ch)) volumes.push_back(SdlAudioOutput::MixVolumeOf(ch));
        return volumes;
    }

    static inline std::filesystem::path root;
    ResourceStore store{root};
    ResourceStore* previousStore = nullptr;
    std::unique_ptr<SdlAudioOutput> output;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};

TEST_F(SdlAudioTest, LoadsWavesAndReportsMissingAndBrokenClips) {
    AudioClip blip = output->Load("Audios/SFX/Blip");
    ASSERT_TRUE(blip);
    EXPECT_NEAR(blip.length, 0.05f, 0.002f) << "resampled from 22.05 kHz mono";
    EXPECT_TRUE(output->Load("Audios/SFX/Blip.wav")) << "the extension may be given";
    // Successful loads write nothing, so the two lines checked below come from the two failing
    // loads, in call order.
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(output->Load("Audios/SFX/Nothing"));
    EXPECT_FALSE(output->Load("Audios/SFX/Broken"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "audio clip not found: Audios/SFX/Nothing");
    EXPECT_NE(log[1].find("Audios/SFX/Broken could not be decoded"), std::string::npos) << log[1];
}

TEST_F(SdlAudioTest, MusicLoopsUntilStoppedAndOneShotsOverlap) {
    AudioClip loop = output->Load("Audios/BGM/Loop");
    AudioClip blip = output->Load("Audios/SFX/Blip");
    // The looping clip takes the Music channel's own voice, the one IsPlaying reports. One-shots
    // run on other mixing channels and show up only in PlayingCount.
    output->Play(AudioChannelKind::Music, loop, true);
    for (int i = 0; i < 3; ++i) output->PlayOneShot(AudioChannelKind::Effects, blip);
    output->PlayOneShot(AudioChannelKind::Fanfare, blip);
    EXPECT_TRUE(output->IsPlaying(AudioChannelKind::Music));
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Music), 1);
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Effects), 3);
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Fanfare), 1);
    EXPECT_FALSE(output->IsPlaying(AudioChannelKind::Effects)) << "one-shots are not the channel's own voice";

    Sleep(0.5);  // five lengths of the loop, ten of the blip
    EXPECT_TRUE(output->IsPlaying(AudioChannelKind::Music)) << "looping";
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Effects), 0) << "one-shots end by themselves";

    // Playing again restarts the one voice rather than adding one; a clip without loop ends.
    output->Play(AudioChannelKind::Music, loop, false);
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Music), 1);
    // Four times the 0.1 s clip, so a play without looping has ended by then.
    Sleep(0.4);
    EXPECT_FALSE(output->IsPlaying(AudioChannelKind::Music));

    output->Play(AudioChannelKind::Music, loop, true);
    // Adds a one-shot beside the looping voice; Stop has to end both for the count to reach 0.
    output->PlayOneShot(AudioChannelKind::Music, blip);
    output->Stop(AudioChannelKind::Music);
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Music), 0);
}

TEST_F(SdlAudioTest, MoreOneShotsThanChannelsReplaceTheOldest) {
    AudioClip loop = output->Load("Audios/BGM/Loop");
    output->Play(AudioChannelKind::Music, loop, true);
    // The count below holds only while the one-shots still sound, so the 40 calls have to finish
    // within the clip's 0.1 s.
    for (int i = 0; i < 40; ++i) output->PlayOneShot(AudioChannelKind::Effects, loop);
    // Three mixing channels stay outside the one-shot pool. The effects fill the rest, and further
    // calls replace earlier ones instead of being dropped or taking the music's voice.
    EXPECT_EQ(output->PlayingCount(AudioChannelKind::Effects), SdlAudioOutput::kMixChannels - 3);
    EXPECT_TRUE(output->IsPlaying(AudioChannelKind::Music)) << "the music's own voice is never taken";
}

TEST_F(SdlAudioTest, VolumeAndMuteApplyPerChannelAtOnce) {
    AudioClip loop = output->Load("Audios/BGM/Loop");
    // Set before anything plays, so it has to be remembered for sounds that start later.
    output->SetVolume(AudioChannelKind::Effects, 0.5f);
    output->Play(AudioChannelKind::Music, loop, true);
    output->PlayOneShot(AudioChannelKind::Effects, loop);
    output->PlayOneShot(AudioChannelKind::Effects, loop, 0.5f);
    // Full volume is 128 in SDL_mixer. The effects channel at 0.5 gives 64, and the second
    // one-shot's own 0.5 multiplies with it: 128 * 0.5 * 0.5 = 32.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128, 64, 32}));

    output->SetMuted(AudioChannelKind::Effects, true);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128, 0, 0})) << "muting reaches sounds already playing";
    output->SetMuted(AudioChannelKind::Effects, false);
    output->SetVolume(AudioChannelKind::Music, 0.25f);
    // Unmuting brings back both the channel volume and each one-shot's own factor, so 64 and 32
    // return unchanged. The music drops to 128 * 0.25 = 32.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 64, 32}));
    output->SetVolume(AudioChannelKind::Music, 0);
    EXPECT_TRUE(output->IsPlaying(AudioChannelKind::Music)) << "volume 0 silences without stopping";
}

TEST_F(SdlAudioTest, PlayingNothingDoesNothing) {
    output->Play(AudioChannelKind::Music, AudioClip{}, true);
    output->PlayOneShot(AudioChannelKind::Effects, AudioClip{});
    // The output does not load a clip by its name; the AudioSource further down does that on its
    // first play.
    output->Play(AudioChannelKind::Music, AudioClip{"Audios/BGM/Loop", nullptr, 0},
                 true);  // named, not loaded
    EXPECT_TRUE(PlayingVolumes().empty());
    output->Stop(AudioChannelKind::Fanfare);

    Scene scene;
    Scene::SetActive(&scene);
    auto* source = GameObject::Create("audio")->AddComponent<AudioSource>();
    // No clip has been set yet, so the source stays silent.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A clip named by path loads on the first play.
    source->SetChannel(AudioChannelKind::Music);
    source->SetClip(AudioClip{"Audios/BGM/Loop", nullptr, 0});
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(log.empty());
    // The scene is a local variable and must not stay active once it is gone.
    Scene::SetActive(nullptr);
}

TEST_F(SdlAudioTest, ClipsOutliveTheOutputSafely) {
    AudioClip kept = output->Load("Audios/SFX/Blip");
    output->PlayOneShot(AudioChannelKind::Effects, kept);
    // Closes the mixer while the one-shot may still be sounding and the clip is still held.
    output.reset();
    EXPECT_NE(dynamic_cast<NullAudioOutput*>(&AudioOutput::Current()), nullptr) << "the silent output stands in";
    EXPECT_FALSE(AudioOutput::Current().IsPlaying(AudioChannelKind::Music));
    // `kept` frees its samples after the mixer closed when the test ends.
}

TEST(SdlAudioOpen, WithoutADeviceTheGameRunsSilentlyAfterOneLogLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> log;
    auto previous = PlatformLog::SetSink([&](LogSeverity, std::string_view text) { log.emplace_back(text); });
    std::unique_ptr<AudioOutput> out = OpenAudioOutput();
    // The sink refers to the local log, so it is taken out before an assertion can leave the
    // function early.
    PlatformLog::SetSink(previous);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(out);
    EXPECT_NE(dynamic_cast<NullAudioOutput*>(out.get()), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("the game runs silently"), std::string::npos) << log[0];
    // The silent output has to accept calls like the real one, even with an empty clip.
    out->PlayOneShot(AudioChannelKind::Effects, AudioClip{});
}

}  // namespace
}  // namespace ulvo
