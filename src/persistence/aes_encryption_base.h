// The cipher of the roster codes: AES-256-CBC with PKCS#7 padding, Base64 texts, a fresh IV per call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

class AESEncryption_Base {
public:
    // A cipher text and the IV it was made with, both as standard Base64 (with "=" padding).
    struct AESEncryptedText {
        std::string IV;
        std::string EncryptedText;
    };

    // The outcome of a decryption: the plain text, or the reason it could not be had.
    struct Decrypted {
        std::optional<std::string> text;
        std::string error;
        explicit operator bool() const { return text.has_value(); }
    };

    static constexpr std::size_t KEY_BYTES = 32;
    static constexpr std::size_t IV_BYTES = 16;

    // Encrypts the UTF-8 bytes of plainText under the passphrase with a fresh random IV.
    // Nothing when the platform's random source or cipher fails.
    static std::optional<AESEncryptedText> Encrypt(std::string_view plainText, std::string_view passphrase);
    static Decrypted Decrypt(const AESEncryptedText& encrypted, std::string_view passphrase);
    // Decrypts Base64 cipher text made with the Base64 IV; a damaged text, a wrong passphrase
    // (bad padding) or bytes that are not UTF-8 give an error instead of a text.
    static Decrypted Decrypt(std::string_view cipherBase64, std::string_view ivBase64, std::string_view passphrase);
    // As Decrypt, but the plain bytes come back whether they are UTF-8 or not: a damaged IV or
    // first cipher block garbles only the first 16 of them, and the rest may still be read.
    static Decrypted DecryptBytes(std::string_view cipherBase64, std::string_view ivBase64,
                                  std::string_view passphrase);
    // Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsUtf8(std::string_view bytes);

    // The passphrase's UTF-8 bytes fitted to the 32-byte key: cut, or padded with zeros.
    static std::vector<unsigned char> ConvertToKeyBytes(std::string_view passphrase);

    static std::string Base64Encode(std::string_view bytes);
    // Nothing for a text that is not standard padded Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64);
};

}  // namespace ulvo
