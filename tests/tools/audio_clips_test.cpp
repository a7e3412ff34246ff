// Checks every clip the build renders into the asset folder: present, audible, sized, unclipped, seamless
// loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/wav_reader.h"

namespace ulvo {
namespace {

// The kind selects the limits a clip is held to; only Music is also tested as a loop.
enum class ClipKind { Music, Effect, Fanfare };

struct ExpectedClip {
    const char* path;  // under the asset folder, without the extension
    ClipKind kind;
};

// Every sound slot in the order of the game's sound table: music, effects, fanfares.
const ExpectedClip EXPECTED_CLIPS[] = {
    {"Audios/BGM/BGM_Normal_Fight", ClipKind::Music},
    {"Audios/BGM/BGM_Boss_Fight", ClipKind::Music},
    {"Audios/BGM/BGM_Dungeon", ClipKind::Music},
    {"Audios/BGM/BGM_Shop", ClipKind::Music},
    {"Audios/BGM/Sound_Trailer_PageStore", ClipKind::Music},
    {"Audios/SFX/SFX_Button_Upgrade_NewSummon", ClipKind::Effect},
    {"Audios/SFX/SFX_Coin_compile", ClipKind::Effect},
    {"Audios/SFX/SFX_Coin_pickup", ClipKind::Effect},
    {"Audios/SFX/SFX_Gacha_Legendary", ClipKind::Effect},
    {"Audios/SFX/SFX_Gacha_Normal", ClipKind::Effect},
    {"Audios/SFX/SFX_Gacha_Rare", ClipKind::Effect},
    {"Audios/SFX/SFX_Monster_Boss_Die", ClipKind::Effect},
    {"Audios/SFX/SFX_Monster_Boss_Spawn", ClipKind::Effect},
    {"Audios/SFX/SFX_Monster_Die", ClipKind::Effect},
    {"Audios/SFX/SFX_Open_Panel", ClipKind::Effect},
    {"Audios/SFX/SFX_Open_PopUpWindow", ClipKind::Effect},
    {"Audios/SFX/SFX_Skill_Unlocked", ClipKind::Effect},
    {"Audios/SFX/SFX_Skill_Use", ClipKind::Effect},
    {"Audios/SFX/SFX_SlashA", ClipKind::Effect},
    {"Audios/SFX/SFX_SlashB", ClipKind::Effect},
    {"Audios/SFX/SFX_SlashC", ClipKind::Effect},
    {"Audios/SFX/SFX_Tap_AttackA", ClipKind::Effect},
    {"Audios/SFX/SFX_Tap_AttackB", ClipKind::Effect},
    {"Audios/SFX/SFX_Tap_Button", ClipKind::Effect},
    {"Audios/SFX/SFX_Gacha_Tap", ClipKind::Effect},
    {"Audios/SFX/SFX_Hero_Arrow", ClipKind::Effect},
    {"Audios/SFX/SFX_Hero_Blade", ClipKind::Effect},
    {"Audios/SFX/SFX_Hero_Orb", ClipKind::Effect},
    {"Audios/SFX/SFX_Hero_Punch", ClipKind::Effect},
    {"Audios/SFX/SFX_Impact_Organic", ClipKind::Effect},
    {"Audios/SFX/Fanfare_Gacha_Legendary", ClipKind::Fanfare},
    {"Audios/SFX/Fanfare_Gacha_Normal", ClipKind::Fanfare},
    {"Audios/SFX/Fanfare_Gacha_Rare", ClipKind::Fanfare},
    {"Audios/SFX/Fanfare_Prestige", ClipKind::Fanfare},
};

// Decibels are relative to full scale, so 0 is the loudest possible and usable limits are
// negative.
struct Limits {
    double minSeconds;
    double maxSeconds;
    double maxPeakDb;  // music sits lower so that an effect over it stays below full scale
};

Limits LimitsOf(ClipKind kind) {
    switch (kind) {
        case ClipKind::Music: return {60.0, 120.0, -9.0};  // a loop of a minute or more
        case ClipKind::Effect: return {0.05, 4.0, -3.0};
        case ClipKind::Fanfare: return {0.5, 6.0, -3.0};
    }
    return {};
}

std::string AssetPath(const ExpectedClip& clip) {
    return std::string(ULVO_GENERATED_ASSETS) + "/" + clip.path + ".wav";
}

// The largest sample magnitude against 32768: a peak of 16384 gives about -6 dB. Silence is raised
// to 1, which gives about -90 dB instead of the logarithm of zero.
double PeakDb(const test::WavClip& clip) {
    int peak = 0;
    // As an int, the magnitude of -32768 is representable; it would not fit in int16_t.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// The mean of the squared samples over the square of full scale, hence a factor of 10 where PeakDb
// has 20. An empty clip divides by 1 and, like silence, is floored at about -90 dB.
double RmsDb(const test::WavClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return 10.0 * std::log10(std::max(sum / std::max<size_t>(clip.samples.size(), 1), 1.0) / (32768.0 * 32768.0));
}

TEST(AudioClips, EverySoundSlotHasAnAudibleUnclippedClipOfPlausibleLength) {
    ASSERT_EQ(std::size(EXPECTED_CLIPS), 34u);
    for (const ExpectedClip& expected : EXPECTED_CLIPS) {
        SCOPED_TRACE(expected.path);
        auto clip = test::ReadWav(AssetPath(expected));
        ASSERT_TRUE(clip) << "missing or not 16-bit PCM: " << AssetPath(expected);
        // Music loops are stored at half the rate, which keeps a minute-long loop small.
        EXPECT_EQ(clip->sampleRate, expected.kind == ClipKind::Music ? 22050 : 44100);
        Limits limits = LimitsOf(expected.kind);
        EXPECT_GE(clip->Seconds(), limits.minSeconds);
        EXPECT_LE(clip->Seconds(), limits.maxSeconds);
        EXPECT_GT(RmsDb(*clip), -45.0) << "too quiet to hear";
        EXPECT_LE(PeakDb(*clip), limits.maxPeakDb);
        bool fullScale = std::any_of(clip->samples.begin(), clip->samples.end(),
                                     [](int16_t s) { return s == 32767 || s == -32768; });
        EXPECT_FALSE(fullScale) << "a sample reaches full scale";
    }
}

// The limits for single clips do not ensure this: music at -9 dB is 0.355 of full scale and an
// effect at -3 dB is 0.708, together 1.063. The loudest clips actually rendered must therefore sum
// to less than 1.
TEST(AudioClips, TheLoudestEffectOverTheLoudestMusicStaysBelowFullScale) {
    double effectPeak = 0, musicPeak = 0;
    for (const ExpectedClip& expected : EXPECTED_CLIPS) {
        auto clip = test::ReadWav(AssetPath(expected));
        ASSERT_TRUE(clip) << expected.path;
        // Undoes PeakDb, because amplitudes add up but decibels do not.
        double peak = std::pow(10.0, PeakDb(*clip) / 20.0);
        // Fanfares count as effects here, since they too may sound over music.
        double& slot = expected.kind == ClipKind::Music ? musicPeak : effectPeak;
        slot = std::max(slot, peak);
    }
    EXPECT_LT(effectPeak + musicPeak, 1.0);
}

// The 90th percentile of one channel's sample steps over the given frame ranges.
int TypicalStep(const test::WavClip& clip, int channel, std::vector<std::pair<size_t, size_t>> ranges) {
    std::vector<int> steps;
    for (auto [from, to] : ranges) {
        // Starting one frame into each range keeps the jump between two separate ranges out of the
        // list.
        for (size_t i = from + 1; i < to; ++i) {
            steps.push_back(std::abs(clip.At(i, channel) - clip.At(i - 1, channel)));
        }
    }
    std::sort(steps.begin(), steps.end());
    // The ranges must hold at least one step, or this indexes an empty vector. Two windows of 441
    // frames give 880 steps and so index 792, which keeps a few sharp attacks from setting the
    // measure.
    return steps[steps.size() * 9 / 10];
}

TEST(AudioClips, MusicLoopsJoinWithoutAClick) {
    constexpr size_t WINDOW = 441;  // 10 ms either side of the loop point
    for (const ExpectedClip& expected : EXPECTED_CLIPS) {
        if (expected.kind != ClipKind::Music) continue;
        SCOPED_TRACE(expected.path);
        auto clip = test::ReadWav(AssetPath(expected));
        ASSERT_TRUE(clip);
        size_t frames = clip->Frames();
        // Keeps the two windows apart and stops the unsigned frames - WINDOW from wrapping around.
        ASSERT_GT(frames, 2 * WINDOW);
        for (int ch = 0; ch < clip->channels; ++ch) {
            // The step heard when playback goes from the last frame back to the first.
            int across = std::abs(clip->At(0, ch) - clip->At(frames - 1, ch));
            int typical = TypicalStep(*clip, ch, {{0, WINDOW}, {frames - WINDOW, frames}});
            // A loop cut off while its tail still rings jumps by far more than the music around it moves in
            // one sample; the small allowance covers near-silent joins.
            EXPECT_LE(across, typical + 8) << "channel " << ch;
        }
    }
}

}  // namespace
}  // namespace ulvo
