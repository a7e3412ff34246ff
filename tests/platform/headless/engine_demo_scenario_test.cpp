// The headless backend end to end: the ulvo program plays the engine demo from scenario scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Runs the built ulvo program as a child process and judges each run by its exit code, its printed
// text and the files it leaves behind. SetUp makes a temporary directory, Script writes a script
// there and hands over to Ulvo, which builds the command line for Shell, and TearDown deletes the
// directory with all results. No memory is shared with the program, so a test sees only what the
// run dumped or printed. Every run clears output first, so a test must check it before starting
// the next run.
class EngineDemoScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // files.
        dir = fs::temp_directory_path() / ("ulvo_scenario_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line; returns its exit code and fills output with stdout and stderr.
    int Shell(const std::string& command) {
        output.clear();
        // The redirection lands at the end of the line and so binds to the last command after &&,
        // which is the program itself.
        FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return -1;
        // The pipe is read to its end before pclose; a child facing a full pipe that nobody reads
        // would block and never exit.
        std::array<char, 512> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        // pclose gives a wait status, not the exit code: on Linux code 2 arrives as 512. A shell
        // ended by a signal gives -1, which matches no expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The cd lets scripts use short relative names for their files. args goes to the shell
    // unquoted, so it splits at blanks.
    int Ulvo(const std::string& args) {
        return Shell("cd '" + dir.string() + "' && '" ULVO_BIN_DIR "/ulvo' --data-dir '" + (dir / "data").string() +
                     "' " + args);
    }
    int Script(const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the program opens the file.
        std::ofstream(dir / "script.txt") << text;
        return Ulvo("--demo engine --headless --script script.txt");
    }

    fs::path dir;
    std::string output;
};

TEST_F(EngineDemoScenarioTest, ClickingTheButtonByPathRunsItsTask) {
    fs::create_directories(dir / "shots");  // a script line makes only its file
    // The click at 0.5 starts a task that must still run 0.3 seconds later and be done after one
    // second, so the two dumps catch both states.
    ASSERT_EQ(Script("at 0.5 click EngineDemo/Canvas/Button\n"
                     "at 0.8 dump early.json   # the task is still waiting\n"
                     "at 1.5 dump state.json\n"
                     "at 1.5 screenshot shots/demo.png\n"
                     "at 1.6 quit\n"),
              0)
        << output;
    const nlohmann::json early = nlohmann::json::parse(std::ifstream(dir / "early.json"));
    EXPECT_EQ(early["texts"]["EngineDemo/Canvas/Card/Counter"], "Clicks: 0");
    EXPECT_EQ(early["texts"]["EngineDemo/Canvas/Card/Status"], "Working…");
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dir / "state.json"));
    EXPECT_EQ(state["texts"]["EngineDemo/Canvas/Card/Counter"], "Clicks: 1");
    EXPECT_EQ(state["texts"]["EngineDemo/Canvas/Title"], "Ulvo <color=#FFD54A>engine</color> demo");
    EXPECT_NEAR(state["time"].get<double>(), 1.5, 0.05);
    // A PNG of the viewport's size: the IHDR chunk holds width and height, big-endian.
    std::ifstream png(dir / "shots" / "demo.png", std::ios::binary);
    // Eight signature bytes, four of chunk length and four of chunk type put the width at offset
    // 16 and the height at 20.
    std::array<unsigned char, 24> head{};
    png.read(reinterpret_cast<char*>(head.data()), head.size());
    // A short read sets the fail state too, so a cut file stops here as well as an absent one.
    ASSERT_TRUE(png) << "no screenshot";
    EXPECT_EQ(head[1], 'P');
    // 540 is stored as 0, 0, 2, 28, since 2 * 256 + 28 = 540.
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 540);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 960);
}

TEST_F(EngineDemoScenarioTest, TappingOutsideTheButtonDoesNotClickIt) {
    // The dump waits one second after the tap, as in the click test, so a wrongly started task
    // would have counted by then.
    ASSERT_EQ(Script("at 0.5 tap 100 1000\nat 1.5 dump state.json\nat 1.5 quit\n"), 0) << output;
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dir / "state.json"));
    EXPECT_EQ(state["texts"]["EngineDemo/Canvas/Card/Counter"], "Clicks: 0");
}

TEST_F(EngineDemoScenarioTest, EscapeQuitsTheDemo) {
    // There is no quit line, so exit code 0 without late.json means the key ended the run before
    // second 5.
    ASSERT_EQ(Script("at 0.5 key escape\nat 5 dump late.json\n"), 0) << output;
    EXPECT_FALSE(fs::exists(dir / "late.json"));
}

TEST_F(EngineDemoScenarioTest, BadScriptsAndMissingNodesStopWithCodeTwo) {
    // Only the second line is bad, yet the dump of the first must not happen: the script is
    // checked whole before anything runs.
    EXPECT_EQ(Script("at 0.5 dump a.json\nat 1 tap 540\n"), 2);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "a.json"));
    // This script parses; it fails only when the path is looked up among the live nodes.
    EXPECT_EQ(Script("at 0.5 click EngineDemo/Canvas/NoSuchButton\nat 1 quit\n"), 2);
    EXPECT_NE(output.find("NoSuchButton"), std::string::npos) << output;
}

TEST_F(EngineDemoScenarioTest, RunsForTheGivenSecondsAndRefusesMissingAssets) {
    EXPECT_EQ(Ulvo("--headless --seconds 1 --seed 7"), 0) << output;
    EXPECT_EQ(Ulvo("--headless --seconds 1 --assets /nonexistent/assets"), 2);
    EXPECT_NE(output.find("/nonexistent/assets"), std::string::npos) << output;
    EXPECT_EQ(Ulvo("--headless --seconds 1 --demo nothing"), 2);
}

TEST_F(EngineDemoScenarioTest, WithoutADisplayItSaysToRunHeadless) {
    // Shell is called directly because env has to wrap the program. Forcing the x11 driver with no
    // display set makes opening a window fail even on a desktop machine.
    EXPECT_EQ(Shell("cd '" + dir.string() +
                    "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" ULVO_BIN_DIR "/ulvo' --data-dir '" +
                    dir.string() + "'"),
              2);
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
}  // namespace ulvo
