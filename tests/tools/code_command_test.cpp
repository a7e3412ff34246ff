// ulvo-tool code through the real executable, and the codes' interoperability with the openssl
// command line, which sees them as plain AES-256-CBC with PKCS#7 padding and Base64.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/aes_encryption_base.h"
#include "persistence/roster_passphrase.h"
#include "tool_run.h"

namespace ulvo {
namespace {

// Gives two lowercase digits for each byte, so 0x5a becomes "5a" and 0x05 becomes "05". The loop
// variable is unsigned because a negative char would be widened and print as ffffff and more. The
// third element of digits holds snprintf's terminating null.
std::string Hex(std::string_view bytes) {
    std::string hex;
    char digits[3];
    for (const unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

class CodeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the folder, so pattern has to
        // be a writable string and is copied to dir only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-code-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Standard error goes to a file of its own in the test's folder, which leaves output pure
    // enough to be parsed as JSON or passed on as a code.
    ToolRun Run(const std::string& command) const { return ToolRun::Shell(command, dir / "stderr.txt"); }
    ToolRun Tool(const std::string& arguments) const {
        return Run(std::string(ULVO_BIN_DIR) + "/ulvo-tool code " + arguments);
    }

    // The key the codes use: the passphrase's first 32 bytes, as openssl -K wants it.
    static std::string KeyHex() { return Hex(DEFAULT_ROSTER_PASSPHRASE.substr(0, AESEncryption_Base::KEY_BYTES)); }

    std::filesystem::path dir;
};

TEST_F(CodeCommandTest, EncodeThenDecodeGivesTheRosterBack) {
    const ToolRun encode =
        Tool(R"(encode --kind artifact '[{"class":"CLASS_S","id":1,"level":4},{"class":"CLASS_C","id":2,"level":1}]')");
    ASSERT_EQ(encode.exitCode, 0) << encode.errors;
    // encode prints the code and its IV as two words, in the order in which decode takes them.
    // Reading with >> also drops the line end.
    std::istringstream words(encode.output);
    std::string code, iv;
    words >> code >> iv;
    const ToolRun decode = Tool("decode --kind artifact " + code + " " + iv);
    ASSERT_EQ(decode.exitCode, 0) << decode.errors;
    const nlohmann::json json = nlohmann::json::parse(decode.output);
    // Each artifact becomes class letter, id and level joined by dashes, with a bar between
    // artifacts: CLASS_S, 1, 4 turns into S-1-4.
    EXPECT_EQ(json["plain"], "S-1-4|C-2-1");
    EXPECT_EQ(json["roster"][1], (nlohmann::json{{"class", "CLASS_C"}, {"id", 2}, {"level", 1}}));
}

TEST_F(CodeCommandTest, OpensslDecryptsOurCodesAndWeDecodeItsOwn) {
    const auto ours = AESEncryption_Base::Encrypt("N-3-12|R-1-5", DEFAULT_ROSTER_PASSPHRASE);
    ASSERT_TRUE(ours);
    // The IV travels as Base64 but openssl wants hex digits, so it is decoded to raw bytes first.
    const std::string ivHex = Hex(*AESEncryption_Base::Base64Decode(ours->IV));
    // printf '%s' sends the code without a line end, and -A makes openssl read the Base64 as a
    // single line.
    const ToolRun theirDecrypt = Run("printf '%s' '" + ours->EncryptedText +
                                     "' | openssl enc -d -aes-256-cbc -base64 -A -K " + KeyHex() + " -iv " + ivHex);
    ASSERT_EQ(theirDecrypt.exitCode, 0) << theirDecrypt.errors;
    EXPECT_EQ(theirDecrypt.output, "N-3-12|R-1-5");

    // An AES block has 16 bytes, and CBC needs an IV of exactly that length. A fixed one will do
    // here because only the exchange of formats is tested.
    const std::string iv(16, '\x5a');
    const ToolRun theirEncrypt =
        Run("printf '%s' 'L-1-3-70' | openssl enc -aes-256-cbc -base64 -A -K " + KeyHex() + " -iv " + Hex(iv));
    ASSERT_EQ(theirEncrypt.exitCode, 0) << theirEncrypt.errors;
    // The opposite direction: openssl's code is paired with the same IV, now in Base64. L-1-3-70
    // must come back as rarity Legendary, id 1, 3 stars and 70 shards, four fields where a hero
    // has three.
    const ToolRun decode =
        Tool("decode --kind barrack " + theirEncrypt.output + " " + AESEncryption_Base::Base64Encode(iv));
    ASSERT_EQ(decode.exitCode, 0) << decode.errors;
    EXPECT_EQ(nlohmann::json::parse(decode.output)["roster"][0],
              (nlohmann::json{{"rarity", "Legendary"}, {"id", 1}, {"stars", 3}, {"shards", 70}}));
}

TEST_F(CodeCommandTest, RefusalsExitTwoWithTheReason) {
    // A genuine code is used so that the decode rows can fail only for the reason they name:
    // another passphrase or an unknown kind.
    const auto code = AESEncryption_Base::Encrypt("N-3-12", DEFAULT_ROSTER_PASSPHRASE);
    ASSERT_TRUE(code);
    const std::pair<std::string, std::string> cases[] = {
        {"decode --kind hero --passphrase " + std::string(126, 'x') + " " + code->EncryptedText + " " + code->IV,
         "does not decrypt"},
        {"decode --kind villain " + code->EncryptedText + " " + code->IV, "--kind"},
        {R"(encode --kind hero '[{"rarity":"Epic","id":1,"level":1}]')", "unknown rarity"},
        {R"(encode --kind hero '[{"rarity":"Normal","id":1,"level":2000000}]')", "from 0 to 1000000"},
        {"encode --kind hero 'not json'", "not valid JSON"},
    };
    for (const auto& [arguments, reason] : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        // Reasons are looked for in the error stream, not in the output.
        EXPECT_NE(run.errors.find(reason), std::string::npos) << arguments << "\n" << run.errors;
    }
}

}  // namespace
}  // namespace ulvo
