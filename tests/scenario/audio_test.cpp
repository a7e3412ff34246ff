// The game's sounds: every slot holds its clip, the volume presets and the mute switches.
#include "game_fixture.h"

#include "platform/audio/audio_output.h"
#include "scripted_run.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/clickable_slider_sound_setting.h"
#include "ui/audio/mute_toggle_sound_setting.h"
#include "ui/audio/sound_setting.h"

namespace ulvo {
namespace {

// Checks the sounds at two levels: inside the started game, where clips, presets and mute switches
// can be inspected, and through a scripted run, where only the exit code and the printed output
// tell. The settings tests act on the scene's controls and read the effect from AudioOutput, so
// they cover the path from a control to the channel.
class AudioTest : public testing::GameFixture {
protected:
    AudioManager& Audio() { return *AudioManager::Instance(); }
    template <typename T>
    T* Find(const char* path) {
        // A wrong path and a missing component both give null, so callers assert the pointer
        // before using it.
        GameObject* node = scene().Root()->Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    static constexpr const char* kSound =
        "Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/SettingPage/Viewport/Content/Sound";
};

TEST_F(AudioTest, EverySlotHoldsTheClipOfItsIdentifier) {
    StartGame();
    AudioManager& audio = Audio();
    ASSERT_TRUE(audio.alreadyInit);
    // Compares position by position, because a clip's index is what identifies it. The size
    // assertion leaves only this lambda, so the remaining lists are still checked.
    auto check = [](const std::vector<AudioClip>& clips, const auto& paths) {
        ASSERT_EQ(clips.size(), paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(clips[i].path, paths[i]) << i;
            EXPECT_TRUE(clips[i].IsLoaded()) << paths[i];
        }
    };
    check(audio.bgmClips, BGM_PATHS);
    check(audio.sfxClips, SFX_PATHS);
    check(audio.fanfareClips, FANFARE_PATHS);
    // Pins one enumerator to its path; the comparison of the lists alone would pass even if the
    // enumerators had shifted against them.
    EXPECT_EQ(audio.sfxClips[static_cast<size_t>(SFX::IMPACT_ORGANIC)].path, "Audios/SFX/SFX_Impact_Organic");
    EXPECT_EQ(Log().find("may not be found"), std::string::npos) << Log();
}

TEST_F(AudioTest, PresetsSetEveryChannelAndMuteSwitchesFlip) {
    StartGame();
    // The page is opened and given a frame, so that its controls are active and set up before they
    // are read.
    scene().Root()->Find("Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/SettingPage")->SetActive(true);
    Frame();
    auto* presets = Find<Sound_Setting>(kSound);
    auto* half = Find<ClickableSlider_SoundSetting>((std::string(kSound) + "/Preset50").c_str());
    auto* full = Find<ClickableSlider_SoundSetting>((std::string(kSound) + "/Preset100").c_str());
    ASSERT_TRUE(presets && half && full);
    EXPECT_TRUE(full->toggleOn->activeSelf()) << "the starting preset shows as selected";
    EXPECT_EQ(AudioOutput::Current().Volume(AudioChannelKind::Effects), 1.0f) << "without changing the volume";

    // Selecting one preset must deselect the other and set all three channels, here to 50 / 100 =
    // 0.5.
    presets->OnSliderSelected(half);
    EXPECT_FALSE(full->toggleOn->activeSelf());
    EXPECT_TRUE(half->toggleOn->activeSelf());
    for (AudioChannelKind kind : {AudioChannelKind::Music, AudioChannelKind::Effects, AudioChannelKind::Fanfare})
        EXPECT_EQ(AudioOutput::Current().Volume(kind), 0.5f);

    // Volume and mute are separate states: a volume of 0 must not set the mute flag.
    Audio().SetUniversalVolume(0);
    EXPECT_EQ(AudioOutput::Current().Volume(AudioChannelKind::Music), 0.0f);
    EXPECT_FALSE(AudioOutput::Current().Muted(AudioChannelKind::Music)) << "silent, not muted";

    auto* effects = Find<MuteToggle_SoundSetting>((std::string(kSound) + "/MuteEffects").c_str());
    ASSERT_NE(effects, nullptr);
    PointerEventData click;
    // One event serves both clicks, since each click just flips the switch: muted after the first,
    // unmuted after the second.
    effects->OnPointerClick(click);
    EXPECT_TRUE(AudioOutput::Current().Muted(AudioChannelKind::Effects));
    EXPECT_TRUE(effects->mutedMark->activeSelf());
    effects->OnPointerClick(click);
    EXPECT_FALSE(AudioOutput::Current().Muted(AudioChannelKind::Effects)) << "twice leaves effects unmuted";
}

// The exit code is asserted first, because output without complaints proves nothing about a run
// that ended early.
TEST(AudioStartTest, AHeadlessStartFindsEveryClip) {
    testing::ScriptedRun run = testing::RunScript("audio-start", "at 8 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("may not be found"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("audio clip not found"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ulvo
