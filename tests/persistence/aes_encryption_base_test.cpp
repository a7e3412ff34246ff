/*
 * Checks that a text encrypted with a passphrase comes back only with its code, its IV and that
 * passphrase. Encrypt returns the code and the IV together, both as Base64 text, and Decrypt takes
 * them as one value or as separate strings. Decrypt reports bad input through its result, as a
 * missing text with an error message. The key conversion and the Base64 helpers beneath are also
 * tested on their own.
 */
#include "persistence/aes_encryption_base.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// At 126 bytes this is longer than the key, so only its first 32 bytes count.
const std::string PASSPHRASE(126, 'k');

TEST(AESEncryptionBaseTest, TwoEncryptionsOfOneTextDifferAndBothDecrypt) {
    const auto first = AESEncryption_Base::Encrypt("N-3-12|R-1-5", PASSPHRASE);
    const auto second = AESEncryption_Base::Encrypt("N-3-12|R-1-5", PASSPHRASE);
    // ASSERT, because both results are dereferenced below.
    ASSERT_TRUE(first && second);
    // Text and passphrase are the same in both calls, so it is the new IV that makes the codes
    // differ.
    EXPECT_NE(first->IV, second->IV);
    EXPECT_NE(first->EncryptedText, second->EncryptedText);
    // 16 bytes in Base64: six groups of four characters, the last one padded.
    EXPECT_EQ(first->IV.size(), 24u);
    EXPECT_EQ(AESEncryption_Base::Decrypt(*first, PASSPHRASE).text, "N-3-12|R-1-5");
    EXPECT_EQ(AESEncryption_Base::Decrypt(*second, PASSPHRASE).text, "N-3-12|R-1-5");
}

TEST(AESEncryptionBaseTest, KeyIsThePassphraseCutOrPaddedToThirtyTwoBytes) {
    // The b is byte 41 and falls to the cut, so the key is 32 times a.
    const auto longKey = AESEncryption_Base::ConvertToKeyBytes(std::string(40, 'a') + "b");
    EXPECT_EQ(longKey, std::vector<unsigned char>(32, 'a'));
    const auto shortKey = AESEncryption_Base::ConvertToKeyBytes("abc");
    std::vector<unsigned char> expected(32, 0);
    expected[0] = 'a', expected[1] = 'b', expected[2] = 'c';
    EXPECT_EQ(shortKey, expected);
}

TEST(AESEncryptionBaseTest, BadCodesGiveAnErrorInsteadOfAText) {
    const auto good = AESEncryption_Base::Encrypt("S-1-4|C-2-1", PASSPHRASE);
    ASSERT_TRUE(good);
    // The first character carries the first six bits of the only block: the whole text garbles.
    std::string flipped = good->EncryptedText;
    // The replacement is again a Base64 character, so decoding succeeds and the damage reaches the
    // decryption step.
    flipped[0] = flipped[0] == 'A' ? 'B' : 'A';
    // The character before "==" carries four unused bits: text that sets them is not the code.
    std::string unusedBits = good->EncryptedText;
    // The 11 characters fit one 16-byte block, whose Base64 text ends in "==", so the third
    // character from the end is the last one that carries data.
    char& last = unusedBits[unusedBits.size() - 3];
    // A proper code has A, Q, g or w here. The next character is also in the alphabet and differs
    // only in the lowest unused bit.
    last = static_cast<char>(last + 1);
    const struct {
        const char* what;
        std::string cipher, iv, passphrase;
    } cases[] = {
        {"wrong passphrase", good->EncryptedText, good->IV, std::string(126, 'x')},
        {"damaged Base64", "@@@@" + good->EncryptedText.substr(4), good->IV, PASSPHRASE},
        {"not whole blocks", good->EncryptedText.substr(0, 8), good->IV, PASSPHRASE},
        {"short IV", good->EncryptedText, "AAAA", PASSPHRASE},
        {"empty code", "", good->IV, PASSPHRASE},
        {"block damaged", flipped, good->IV, PASSPHRASE},
        {"unused bits set", unusedBits, good->IV, PASSPHRASE},
    };
    for (const auto& c : cases) {
        const auto result = AESEncryption_Base::Decrypt(c.cipher, c.iv, c.passphrase);
        // A damaged last block may by chance still unpad; it can never give back the roster.
        if (result) EXPECT_NE(*result.text, "S-1-4|C-2-1") << c.what;
        else EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

TEST(AESEncryptionBaseTest, Base64RoundTripsAndRefusesMalformedText) {
    // Lengths 0 to 4 go through each kind of padding. The last entry needs its explicit length,
    // since its zero byte would otherwise end the string at once.
    for (const std::string& bytes :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(AESEncryption_Base::Base64Decode(AESEncryption_Base::Base64Encode(bytes)), bytes);
    EXPECT_EQ(AESEncryption_Base::Base64Encode("ab"), "YWI=");
    // In order: padding missing, padding in the middle, a blank, too much padding, and YWJ=, which
    // differs from the code of "ab" only in an unused bit.
    for (const char* bad : {"YWI", "Y=WI", "YW I", "YWI==", "YWJ="})
        EXPECT_FALSE(AESEncryption_Base::Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace ulvo
