// The audio source against a recording output: lazy clips, channel settings, playing while off;
// and the silent output's clip lookup.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// Stands in for the audio device and writes each load, play and stop request as a line of text, so
// the tests can compare exact call sequences. The fixture installs it as the output, and an
// AudioSource created through Source then reaches it by channel. Volume and mute are not
// overridden here, so they leave no line and are read back through the base class. The last test
// uses NullAudioOutput instead, with a temporary resource folder.
class RecordingOutput final : public AudioOutput {
public:
    std::vector<std::string> calls;
    int loads = 0;

    AudioClip Load(std::string_view path) override {
        ++loads;
        calls.push_back("Load " + std::string(path));
        // A path containing "missing" plays the part of a clip that cannot be loaded. The attempt
        // is already counted and recorded at this point, so tests can see whether it is repeated.
        if (path.find("missing") != std::string_view::npos) return {};
        return AudioClip{std::string(path), std::make_shared<const AudioClipData>(), 1};
    }
    void Play(AudioChannelKind c, const AudioClip& clip, bool loop) override {
        calls.push_back("Play " + Name(c) + " " + clip.path + (loop ? " loop" : ""));
    }
    void PlayOneShot(AudioChannelKind c, const AudioClip& clip, float scale) override {
        // std::to_string prints six decimals, and four characters are enough for the scales used
        // here: 0.250000 becomes 0.25.
        calls.push_back("OneShot " + Name(c) + " " + clip.path + " " + std::to_string(scale).substr(0, 4));
    }
    void Stop(AudioChannelKind c) override { calls.push_back("Stop " + Name(c)); }
    bool IsPlaying(AudioChannelKind) const override { return false; }
    int PlayingCount(AudioChannelKind) const override { return 0; }

    static std::string Name(AudioChannelKind c) {
        return c == AudioChannelKind::Music ? "music" : c == AudioChannelKind::Effects ? "effects" : "fanfare";
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        AudioOutput::Install(&output);
        // The sink captures this fixture, so the previous one is kept and put back in TearDown
        // before the fixture goes away.
        previousSink = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { log.emplace_back(text); });
    }
    void TearDown() override {
        PlatformLog::SetSink(previousSink);
        AudioOutput::Install(nullptr);
        Scene::SetActive(nullptr);
    }
    AudioSource* Source(AudioChannelKind channel) {
        auto* s = GameObject::Create("audio")->AddComponent<AudioSource>();
        s->SetChannel(channel);
        // Drops whatever creating the source and setting its channel recorded, so each test's list
        // starts with its own calls.
        output.calls.clear();
        return s;
    }

    Scene scene;
    RecordingOutput output;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};

TEST_F(AudioSourceTest, PlaysItsClipLoadingANamedOneOnce) {
    AudioSource* bgm = Source(AudioChannelKind::Music);
    // A path with null data is a clip known only by name. The first Play has to load it, and the
    // second must reuse the result.
    bgm->SetClip(AudioClip{"Audios/BGM/Main", nullptr, 0});
    bgm->SetLoop(true);
    bgm->Play();
    bgm->Play();  // restarts, without loading again
    EXPECT_EQ(output.loads, 1);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"Load Audios/BGM/Main", "Play music Audios/BGM/Main loop",
                                                      "Play music Audios/BGM/Main loop"}));
    // A clip that does not load is not asked for again and plays nothing.
    bgm->SetClip(AudioClip{"Audios/BGM/missing", nullptr, 0});
    output.calls.clear();
    bgm->Play();
    bgm->Play();
    // The second Play adds neither a load nor a play line, so the source has to remember the
    // failure. The clip still keeps its path.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"Load Audios/BGM/missing"}));
    EXPECT_EQ(bgm->clip().path, "Audios/BGM/missing");
}

TEST_F(AudioSourceTest, VolumeAndMuteSetItsChannel) {
    AudioSource* sfx = Source(AudioChannelKind::Effects);
    sfx->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(output.Volume(AudioChannelKind::Effects), 0.5f);
    EXPECT_FLOAT_EQ(output.Volume(AudioChannelKind::Music), 1) << "other channels keep theirs";
    sfx->SetMute(true);
    EXPECT_TRUE(output.Muted(AudioChannelKind::Effects));
    sfx->SetMute(false);
    // Volume is limited to 1, so 7 reads back as 1.
    sfx->SetVolume(7);
    EXPECT_FLOAT_EQ(sfx->volume(), 1) << "clamped";
    EXPECT_FALSE(output.Muted(AudioChannelKind::Effects));
    // This clip already carries data, so it is played without a Load line.
    sfx->PlayOneShot(AudioClip{"a", std::make_shared<const AudioClipData>(), 1}, 0.25f);
    sfx->PlayOneShot(AudioClip{});  // nothing to play
    EXPECT_EQ(output.calls, (std::vector<std::string>{"OneShot effects a 0.25"}));
}

TEST_F(AudioSourceTest, ASwitchedOffSourceStopsAndDoesNotPlay) {
    AudioSource* fanfare = Source(AudioChannelKind::Fanfare);
    fanfare->SetClip(AudioClip{"f", std::make_shared<const AudioClipData>(), 1});
    fanfare->gameObject()->SetActive(false);
    // Deactivating the object is enough to stop its channel; the test never calls Stop itself.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"Stop fanfare"}));
    output.calls.clear();
    fanfare->Play();
    fanfare->PlayOneShot(fanfare->clip());
    EXPECT_TRUE(output.calls.empty());
    // One line for Play and one for PlayOneShot: both are refused and both are logged.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("switched off"), std::string::npos);
}

TEST_F(AudioSourceTest, TheSilentOutputFindsClipsAndReportsMissingOnes) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ulvo_null_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Audios/SFX");
    std::ofstream(root / "Audios/SFX/Beep.wav") << "not even a wave file";
    ResourceStore store(root);
    // The store installed below is a local variable, so the previous one must be back in place
    // before this test returns.
    ResourceStore* previousStore = ResourceStore::Installed();
    ResourceStore::Install(&store);
    NullAudioOutput silent;
    EXPECT_TRUE(silent.Load("Audios/SFX/Beep")) << "silent output does not decode";
    // Checked before the failing load, so that the single line expected afterwards can only come
    // from the missing clip.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(silent.Load("Audios/SFX/Nope"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "audio clip not found: Audios/SFX/Nope");
    silent.Play(AudioChannelKind::Music, silent.Load("Audios/SFX/Beep"), true);
    // Even a looping clip that was found never counts as playing on the silent output.
    EXPECT_FALSE(silent.IsPlaying(AudioChannelKind::Music));
    ResourceStore::Install(previousStore);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ulvo
