// Drives ulvo-audio-synth on tiny recipes and scores: what it renders, and how it rejects malformed input.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/wav_reader.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Feeds small recipes and scores to the built synthesiser and judges it from outside, by exit
// code, error text and the samples it wrote. Run puts the text in the fixture's folder, starts the
// program through the shell and hands back its status and standard error; tests of good input then
// read out.wav with ReadWav and measure it. The folder exists only between SetUp and TearDown, so
// each test starts with no output file.
struct RunResult {
    int exitCode = -1;
    std::string errors;
};

class AudioSynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("ulvo_audio_synth_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes `text` to <folder>/<name> and runs the synthesiser on it into out.wav.
    RunResult Run(const std::string& name, const std::string& text) {
        fs::path source = folder_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the synthesiser opens it.
        std::ofstream(source) << text;
        fs::path errors = folder_ / "errors.txt";
        // The quotes keep a temporary path with spaces as one argument.
        std::string command = std::string(ULVO_BIN_DIR) + "/ulvo-audio-synth '" + source.string() + "' '" +
                              Output().string() + "' 2>'" + errors.string() + "'";
        int status = std::system(command.c_str());
        std::stringstream captured;
        // An empty error file only sets the fail bit on captured; str() still returns an empty
        // text.
        captured << std::ifstream(errors).rdbuf();
        // std::system returns a wait status, not the exit code, so it has to be decoded; -1 stands
        // for a shell that did not exit normally.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, captured.str()};
    }

    fs::path Output() const { return folder_ / "out.wav"; }

    fs::path folder_;
};

TEST_F(AudioSynthTest, RendersASineRecipeAtItsPitchLengthAndPeak) {
    RunResult run = Run("tone.sfx",
                        "peak -6\n"
                        "voice\n"
                        "  wave sine\n"
                        "  freq A4   # 440 Hz\n"
                        "  gate 0.2\n"
                        "  adsr 0.005 0.01 1 0.02\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto clip = test::ReadWav(Output().string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    // The gate of 0.2 s plus the release of 0.02 s.
    EXPECT_NEAR(clip->Seconds(), 0.22, 0.005);
    int peak = 0, crossings = 0;
    for (size_t i = 0; i < clip->Frames(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(clip->At(i, 0))));
        // A sine changes sign twice a period, so 0.22 s at 440 Hz gives about 194 crossings, and
        // half of them over the length is the pitch. Zero counts as positive.
        if (i > 0 && (clip->At(i - 1, 0) < 0) != (clip->At(i, 0) < 0)) ++crossings;
    }
    // -6 dB is a peak near 16423 of 32768.
    EXPECT_NEAR(20 * std::log10(peak / 32768.0), -6.0, 0.1);
    EXPECT_NEAR(crossings / 2.0 / clip->Seconds(), 440.0, 15.0);
    // Both ends sit at silence, so the effect starts and stops without a click.
    EXPECT_LT(std::abs(clip->At(0, 0)), 100);
    EXPECT_EQ(clip->At(clip->Frames() - 1, 0), 0);
}

TEST_F(AudioSynthTest, RejectsMalformedRecipesNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"voice\n  wave sqare\n", "line 2: unknown wave 'sqare'"},
        {"# a comment\nvoice\n\n  adsr 0.1 0.2\n", "line 4: 'adsr' takes 4 values, got 2"},
        {"wave sine\n", "line 1: 'wave' belongs to a voice"},
        {"voice\n  freq H4\n", "line 2: frequency must be a number, not 'H4'"},
        {"voice\n  gain loud\n", "line 2: gain (dB) must be a number"},
        {"voice\n  filter lowpass 800 to 200\n", "line 2: a filter sweep needs both"},
        {"voice\n  wobble 3\n", "line 2: unknown keyword 'wobble'"},
        {"peak -3\n", "line 1: the recipe has no voice"},
        {"peak 0\nvoice\n", "line 1: peak (dBFS) must lie between"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Keeps a file rendered by one case from failing the cases after it.
        fs::remove(Output());
        RunResult run = Run("bad.sfx", c.text);
        EXPECT_NE(run.exitCode, 0);
        // A crash or a program that cannot start also gives a nonzero status; the message is what
        // shows a deliberate refusal.
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(Output()));
    }
}

// A one-bar score at 120 bpm (2 s) whose header and instrument are shared by the score cases below.
const std::string SCORE_HEADER =
    "tempo 120\n"
    "meter 4\n"
    "grid 2\n"
    "bars 1\n"
    "instrument bell\n"
    "  wave sine\n"
    "  adsr 0.002 0.2 0.5 0.6\n";

TEST_F(AudioSynthTest, RejectsMalformedScoresNamingTheLine) {
    struct Case {
        std::string body;
        const char* expected;
    };
    const Case cases[] = {
        {"pattern p\n  C4 - - - . . . . . .\ntrack bell p\n", "line 10: track lasts 1.25 bars, the score 1"},
        {"pattern p\n  . - C4 . . . . .\ntrack bell p\n", "line 9: '-' holds a note, but no note"},
        {"pattern p\n  C4 . . . . . . Q9\ntrack bell p\n", "line 9: 'Q9' is not a note"},
        {"pattern p\n  C4*8\ntrack bell q\n", "line 10: unknown pattern 'q'"},
        {"pattern p\n  C4*8\ntrack drum p\n", "line 10: unknown instrument 'drum'"},
        {"tempo 90\npattern p\n  C4*8\ntrack bell p\n", "line 8: 'tempo' belongs in the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RunResult run = Run("bad.score", SCORE_HEADER + c.body);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    }
}

TEST_F(AudioSynthTest, ALoopingScoreWrapsItsRingingTailOntoTheStart) {
    // The only note is the last eighth; its release rings past the loop point and must reappear at the start.
    RunResult run = Run("loop.score", SCORE_HEADER + "pattern p\n  . . . . . . . C5\ntrack bell p\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto clip = test::ReadWav(Output().string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    // Two seconds of loop, stored at half the rate as every loop is.
    EXPECT_EQ(clip->sampleRate, 22050);
    // Four beats at 120 bpm are 2 s, and 2 * 22050 = 44100: the wrapped tail must not lengthen the
    // loop.
    EXPECT_EQ(clip->Frames(), 44100u);
    // The first 0.1 s is a rest in the pattern, so sound there can only be the wrapped release.
    int startLevel = 0;
    for (size_t i = 0; i < 2205; ++i) startLevel = std::max(startLevel, std::abs(static_cast<int>(clip->At(i, 0))));
    EXPECT_GT(startLevel, 1000) << "the tail of the last note is missing from the start";
    int across = std::abs(clip->At(0, 0) - clip->At(clip->Frames() - 1, 0));
    EXPECT_LT(across, 400);
}

}  // namespace
}  // namespace ulvo
