// Tests of ulvo-tool balance and ulvo-tool short, run as the built program.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/big_integer.h"
#include "numbers/game_formulas.h"
#include "tools/png_size.h"

namespace {

// Runs the built ulvo-tool through the shell and checks what a user would see: the exit code and
// the printed text. Tool does this for almost every case, always on the test assets, and joins
// both output streams so that one string holds results and messages alike. Expected values are
// either literals or come from GameFormulas called in the test itself, which holds the program to
// the library's own results. Refused input must end with exit code 2 and name its reason. The
// tests that need files of their own put them beside the build's program folder and delete them at
// the end.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

// The shell splits args into words, so one string can carry a command with its options. A value
// containing spaces or shell characters would need its own quoting.
ToolRun Tool(const std::string& args) {
    const std::string command =
        std::string(ULVO_BIN_DIR) + "/ulvo-tool --assets " + ULVO_TEST_ASSETS + " " + args + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // The exit code stays -1 here, which equals neither the 0 nor the 2 that the tests expect.
    if (pipe == nullptr) return run;
    std::array<char, 65536> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // The loop above has read to the end of the output first; closing earlier could kill a tool
    // that was still writing. pclose waits for the shell and returns a wait status, which the next
    // line decodes.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BalanceCommandTest, PrintsWholeNumbersInFullDecimal) {
    // Each expected text is the whole output with its line end. As Tool joins the streams, a stray
    // warning on standard error would also fail the comparison. Rain multiplies the gold and the
    // result is cut to a whole number: 24 * 1.3 = 31.2 prints as 31.
    const struct {
        const char* args;
        const char* expected;
    } cases[] = {
        {"balance health 327", "153982332418771140976724024175\n"},
        {"balance health 100 --boss", "78895416647619829\n"},
        {"balance gold 606", "24\n"},
        {"balance gold 606 --rain 1.3", "31\n"},
        {"balance cost --initial-cost 5 --coefficient 1.07 50 --multiple 25", "3441\n"},
        {"balance cost Hero 1", "5\n"},  // the shipped slash's first level
        {"balance crit-chance 1", "6.02999973\n"},
        {"balance crit-damage 1", "102.75\n"},
        {"balance tap-damage 10", "20\n"},
        {"balance hero-damage Vorel 1", "8\n"},
        {"balance hero-damage Vorel 10 --stars 2", "224\n"},
        {"balance prestige 100", "CalculatePrestigePoint 16\nGetPrestigePoints 150\n"},
        {"balance fib 6", "21\n"},
        // Levels the formulas take although the game's stages start at 1: masteries start at 0,
        // and prices and hero damage never go below the curve's first value.
        {"balance cost Hero 0", "5\n"},
        {"balance cost Hero -5", "5\n"},
        {"balance cost --initial-cost 5 --coefficient 1.07 -3", "5\n"},
        {"balance crit-chance 0", "6\n"},
        {"balance crit-damage 0", "102.5\n"},
        {"balance tap-damage 0", "0\n"},
        {"balance hero-damage Vorel 0", "8\n"},
        {"balance hero-damage Vorel 3 --stars 0", "24\n"},
        {"balance hero-damage Vorel 3 --stars -2", "24\n"},
        {"short 1000000000000000000000000", "  1.000AH\n"},
        {"short 123456", "123.456K\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args << "\n" << run.out;
        EXPECT_EQ(run.out, c.expected) << c.args;
    }
}

TEST(BalanceCommandTest, HealthTablesAsLinesOrCsv) {
    ToolRun run = Tool("balance health --from 1 --to 3");
    // Health is cut down to a whole number: level 2 is 10 * (1.55 + 1) = 25.5, printed as 25.
    EXPECT_EQ(run.out, "1 10\n2 25\n3 44\n");
    run = Tool("balance health --from 10 --to 11 --boss --csv");
    // The boss factor is 10 on levels divisible by ten and 5 on the others, and it applies before
    // the fraction is dropped. Level 10 has about 606.399 hit points, so its boss has 6063 and not
    // 6060; level 11 has about 900.418, so its boss has 4502.
    EXPECT_EQ(run.out, "level,health\n10,6063\n11,4502\n");
    // The whole table up to 5000 matches the formula at its last row.
    run = Tool("balance health --from 1 --to 5000");
    // Has to stop the test on failure: with output shorter than the expected row, the subtraction
    // below would wrap around and substr would throw.
    ASSERT_EQ(run.exitCode, 0);
    const std::string last = "5000 " + ulvo::GameFormulas::GetEnemyHealth(5000, false).ToString() + "\n";
    EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
}

TEST(BalanceCommandTest, RefusesBadInputWithExitCodeTwo) {
    // The messages are fragments to be found anywhere in the output, so a case can quote just the
    // part that matters. Both ends of the range 1 to 1000000 are valid levels; that case is
    // refused for the number of rows it asks for.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"balance health 0", "level must be a whole number from 1 to 1000000: \"0\""},
        {"balance health 1000001", "from 1 to 1000000"},
        {"balance health 12abc", "\"12abc\""},
        {"balance health", "give either LEVEL or both --from and --to"},
        {"balance health 5 --from 1 --to 3", "give either LEVEL"},
        {"balance health --from 9 --to 3", "--from 9 is above --to 3"},
        {"balance health --from 1 --to 1000000", "narrower range"},
        {"balance gold 12.5", "HP is not a decimal integer: \"12.5\""},
        {"balance gold 100 --rain inf", "--rain must be a finite number"},
        {"balance cost Nobody 3", "no generator named \"Nobody\""},
        {"balance cost --initial-cost 5x --coefficient 1.07 3", "not a decimal integer: \"5x\""},
        {"balance cost --initial-cost 5 3", "needs both --initial-cost and --coefficient"},
        {"balance hero-damage Nobody 3", "no hero named \"Nobody\""},
        {"balance hero-damage Vorel 3 --stars 1001", "--stars must be a whole number up to 1000"},
        {"balance cost Hero 1000001", "level must be a whole number up to 1000000: \"1000001\""},
        {"balance crit-damage -1", "level must be a whole number from 0 to 1000000"},
        {"balance fib 1000001", "N must be a whole number from 0 to 1000000"},
        {"short 1e9", "NUMBER is not a decimal integer: \"1e9\""},
        {"balance nonsense", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    }
}

TEST(BalanceCommandTest, ContentWithAProblemIsRefusedWithItsFileAndField) {
    // A copy of the assets whose Hero curve has a bad initialCost.
    const std::string dir = std::string(ULVO_BIN_DIR) + "/../balance_command_test_assets";
    // The old copy must go first: cp -r into an existing folder would place the assets one level
    // deeper, and sed would edit the stale file. sed also succeeds when nothing matches, so the
    // pattern has to follow the spacing in 001_Hero.json or the content stays valid and the checks
    // below fail.
    const std::string setup = "rm -rf " + dir + " && cp -r " + ULVO_TEST_ASSETS + " " + dir +
                              " && sed -i 's/\"initialCost\": \"5\"/\"initialCost\": \"ten\"/' " + dir +
                              "/Generators/001_Hero.json";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    // Tool cannot be used here because it fixes --assets to the unchanged test assets.
    const std::string command = std::string(ULVO_BIN_DIR) + "/ulvo-tool --assets " + dir + " balance cost Hero 3 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("Generators/001_Hero.json: field \"initialCost\": not a decimal integer: \"ten\""),
              std::string::npos)
        << out;
    // The count of one holds only while the source assets have no problem of their own.
    EXPECT_NE(out.find("balance_command_test_assets has 1 problem(s):"), std::string::npos) << out;
    // A failed ASSERT above skips this; the removal at the start of setup covers the next run.
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace

TEST(BalanceCommandTest, RangesOfGoldAndCostAsTables) {
    // Gold is worked out from hit points, not from the level, so each expected row goes from the
    // level to its normal health and from there to the gold.
    EXPECT_EQ(Tool("balance gold --from 1 --to 2 --csv").out,
              "level,gold\n1," +
                  ulvo::GameFormulas::GetEnemyGold(ulvo::GameFormulas::GetEnemyHealth(1, false)).ToString() + "\n2," +
                  ulvo::GameFormulas::GetEnemyGold(ulvo::GameFormulas::GetEnemyHealth(2, false)).ToString() + "\n");
    EXPECT_EQ(Tool("balance cost Hero --from 1 --to 3").out, "1 5\n2 5\n3 5\n");
    // Mostly options that are valid alone but not in this combination.
    const struct {
        const char* args;
        const char* message;
    } refused[] = {
        {"balance gold", "give either HP or both --from and --to"},
        {"balance gold 100 --from 1 --to 3", "give either HP"},
        {"balance cost Hero 5 --from 1 --to 3", "a table or plot takes GENERATOR and --from and --to"},
        {"balance cost Hero --from 1 --to 3 --compare HeroLuck", "--compare draws into a --plot"},
        {"balance health --plot x.png --from 1", "needs both --from and --to"},
    };
    for (const auto& c : refused) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    }
}

// The builds' common table: one line a level, the same fields as the single commands print.
TEST(BalanceCommandTest, TheTableHasALineALevelWithTheCurvesOfThatLevel) {
    // Level 10 lies in the middle so that the boss column is checked with both factors, 5 and 10.
    const ToolRun run = Tool("balance table --from 9 --to 11");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    for (int level = 9; level <= 11; ++level) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        // Splits at any run of whitespace, so the width of the columns does not matter.
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
        // Nine curves of the level, then a cost and a ten-level price for each generator.
        ASSERT_GE(f.size(), 11u);
        // Nine curves plus two fields a generator always make an odd count; the smallest row, with
        // one generator, has 9 + 2 = 11.
        EXPECT_EQ(f.size() % 2, 1u);
        const ulvo::BigInteger hp = ulvo::GameFormulas::GetEnemyHealth(level, false);
        EXPECT_EQ(f[0], std::to_string(level));
        EXPECT_EQ(f[1], hp.ToString());
        EXPECT_EQ(f[2], ulvo::GameFormulas::GetEnemyHealth(level, true).ToString());
        EXPECT_EQ(f[3], ulvo::GameFormulas::GetEnemyGold(hp).ToString());
        EXPECT_EQ(f[8], ulvo::GameFormulas::GetArtifactDiscoveryCost(level).ToString());
    }
    // No fourth line may follow, so the upper bound is included and is the last.
    EXPECT_FALSE(std::getline(lines, line));
    const ToolRun backwards = Tool("balance table --from 5 --to 4");
    EXPECT_EQ(backwards.exitCode, 2);
    EXPECT_NE(backwards.out.find("is below --from"), std::string::npos) << backwards.out;
}

// A plot is a PNG picture of the plot's size, for every curve command, with or without --compare.
TEST(BalanceCommandTest, PlotsArePicturesOfThePlotSize) {
    const std::string file = std::string(ULVO_BIN_DIR) + "/../balance_plot_test.png";
    // Taking each literal as a std::string is what lets the command below be joined with +.
    for (const std::string args : {"health --from 1 --to 300 --compare", "gold --from 1 --to 40 --boss",
                                   "cost Hero --from 1 --to 200 --compare HeroLuck --compare WarCry"}) {
        // Without this, a picture left by the previous case could pass for the output of a run
        // that wrote none.
        std::filesystem::remove(file);
        const ToolRun run = Tool("balance " + args + " --plot " + file);
        EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.out;
        EXPECT_EQ(run.out, "") << args;
        // The parentheses keep the macro from splitting its argument at the commas inside the
        // pair.
        EXPECT_EQ(ulvo::PngSize(file), (std::pair<uint32_t, uint32_t>{800, 600})) << args;
    }
    const ToolRun run = Tool("balance health --from 1 --to 10 --plot /no/such/folder/x.png");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("there is no folder /no/such/folder"), std::string::npos) << run.out;
    std::filesystem::remove(file);
}
