// AES-256-CBC through OpenSSL's EVP interface; random IVs from its cryptographic source.
#include "persistence/aes_encryption_base.h"

#include <algorithm>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace ulvo {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every return path; callers must still check for null.
CipherContext NewContext() { return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free}; }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

AESEncryption_Base::Decrypted Failure(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

// Walks one character at a time: the lead byte gives the number of continuation bytes, the first
// bits of the code point and the smallest value that this length may encode.
bool AESEncryption_Base::IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80, and is
            // refused.
            extra = 1, min = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so the loop below stays inside the text.
        // E2 82 alone has size 2 and needs index 2, so it fails.
        if (i + extra >= bytes.size()) return false;  // truncated sequence
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<unsigned char> AESEncryption_Base::ConvertToKeyBytes(std::string_view passphrase) {
    // Encrypt and DecryptBytes both build their key here, so the fitting must stay the same for
    // existing codes to open. A 10-byte passphrase leaves 22 zero bytes at the end; of a 40-byte
    // one the first 32 count.
    std::vector<unsigned char> key(KEY_BYTES, 0);
    std::copy_n(Bytes(passphrase), std::min(passphrase.size(), KEY_BYTES), key.begin());
    return key;
}

std::string AESEncryption_Base::Base64Encode(std::string_view bytes) {
    // Four characters for every started group of three bytes: a 16-byte IV gives 6 groups and 24
    // characters. EVP_EncodeBlock also writes a closing zero, which falls on the string's own
    // terminator and is not counted in its result.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> AESEncryption_Base::Base64Decode(std::string_view base64) {
    if (base64.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock itself skips white space around the text, so the alphabet is checked first
    // to refuse it.
    const bool validAlphabet = std::all_of(base64.begin(), base64.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
               c == '=';
    });
    if (!validAlphabet) return std::nullopt;
    const std::size_t padding = base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0;
    // An equals sign may stand only in the padding at the end, never inside the text.
    if (base64.substr(0, base64.size() - padding).find('=') != std::string_view::npos) return std::nullopt;
    // Sized for the unpadded case: 24 characters give 18 bytes, and with two padding signs the
    // resize below leaves 16.
    std::string out(3 * (base64.size() / 4), '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(base64), static_cast<int>(base64.size()));
    if (written < 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(written) - padding);  // EVP_DecodeBlock keeps the padding's zero bytes
    // Only the one text that encodes these bytes is taken: set unused bits make another code.
    if (Base64Encode(out) != base64) return std::nullopt;
    return out;
}

std::optional<AESEncryption_Base::AESEncryptedText> AESEncryption_Base::Encrypt(std::string_view plainText,
                                                                                std::string_view passphrase) {
    unsigned char iv[IV_BYTES];
    // Without random bytes there is no IV, so the call fails before any cipher work.
    if (RAND_bytes(iv, sizeof iv) != 1) return std::nullopt;
    const std::vector<unsigned char> key = ConvertToKeyBytes(passphrase);
    CipherContext context = NewContext();
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1)
        return std::nullopt;
    // The padding adds 1 to 16 bytes, so one extra block is always enough room; a 16-byte text
    // grows to 32.
    std::string cipher(plainText.size() + IV_BYTES, '\0');
    int length = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // Update writes the whole blocks and Final the padded last one right behind them. For 20
    // bytes, length is 16 and tail is 16.
    if (EVP_EncryptUpdate(context.get(), out, &length, Bytes(plainText), static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + length, &tail) != 1)
        return std::nullopt;
    cipher.resize(static_cast<std::size_t>(length) + static_cast<std::size_t>(tail));
    // The IV goes back with the cipher text because decryption needs the same one.
    return AESEncryptedText{Base64Encode({reinterpret_cast<const char*>(iv), sizeof iv}), Base64Encode(cipher)};
}

AESEncryption_Base::Decrypted AESEncryption_Base::Decrypt(const AESEncryptedText& encrypted,
                                                          std::string_view passphrase) {
    return Decrypt(encrypted.EncryptedText, encrypted.IV, passphrase);
}

AESEncryption_Base::Decrypted AESEncryption_Base::Decrypt(std::string_view cipherBase64, std::string_view ivBase64,
                                                          std::string_view passphrase) {
    Decrypted plain = DecryptBytes(cipherBase64, ivBase64, passphrase);
    // A wrong passphrase can by chance leave valid padding, so the bytes are also checked as text.
    if (plain && !IsUtf8(*plain.text)) return Failure("the decrypted code is not UTF-8 text");
    return plain;
}

AESEncryption_Base::Decrypted AESEncryption_Base::DecryptBytes(std::string_view cipherBase64, std::string_view ivBase64,
                                                               std::string_view passphrase) {
    const std::optional<std::string> iv = Base64Decode(ivBase64);
    // The cipher reads 16 bytes from the IV pointer whatever the string's length, so the size must
    // be right before it starts.
    if (!iv || iv->size() != IV_BYTES) return Failure("the IV is not 16 bytes of Base64");
    const std::optional<std::string> cipher = Base64Decode(cipherBase64);
    // Even an empty plain text encrypts to one full block of padding, so an empty cipher text
    // cannot come from Encrypt.
    if (!cipher || cipher->empty() || cipher->size() % IV_BYTES != 0)
        return Failure("the code is not whole 16-byte blocks of Base64");
    const std::vector<unsigned char> key = ConvertToKeyBytes(passphrase);
    CipherContext context = NewContext();
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), Bytes(*iv)) != 1)
        return Failure("the cipher could not start");
    std::string plain(cipher->size() + IV_BYTES, '\0');
    int length = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Update holds back the last block, since it may be padding; Final checks that padding and
    // writes what is left. A single block gives length 0 and a tail of 0 to 15.
    if (EVP_DecryptUpdate(context.get(), out, &length, Bytes(*cipher), static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + length, &tail) != 1)
        return Failure("the code does not decrypt with this passphrase (bad padding)");
    plain.resize(static_cast<std::size_t>(length) + static_cast<std::size_t>(tail));
    // An empty plain text is still a success: the optional holds an empty string and tests true.
    return {std::move(plain), {}};
}

}  // namespace ulvo
