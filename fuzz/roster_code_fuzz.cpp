// Fuzz target of the roster-code decoder: any bytes as a plain roster text of each kind, and as a
// Base64 code with its IV, must be read or refused without a crash; what is read rebuilds to a
// text that reads back the same entries, and a code that decodes whole decodes as its text does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/aes_encryption_base.h"
#include "persistence/roster_code.h"

namespace {

constexpr std::string_view PASSPHRASE = "fuzzing_passphrase_of_thirty_two_bytes";

void CheckPlain(std::string_view text, ulvo::RosterKind kind) {
    const ulvo::RosterCode::Parsed parsed = ulvo::RosterCode::Parse(text, kind);
    const ulvo::RosterCode::Parsed again = ulvo::RosterCode::Parse(ulvo::RosterCode::Build(parsed.entries), kind);
    if (again.entries != parsed.entries || !again.problems.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const auto kind : {ulvo::RosterKind::Hero, ulvo::RosterKind::Barrack, ulvo::RosterKind::Artifact})
        CheckPlain(input, kind);
    const size_t split = input.find(' ');
    const std::string_view code = input.substr(0, split);
    const std::string_view iv = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);
    const auto decrypted = ulvo::AESEncryption_Base::DecryptBytes(code, iv, PASSPHRASE);
    const ulvo::RosterCode::Decoded decoded = ulvo::RosterCode::Decode(code, iv, PASSPHRASE, ulvo::RosterKind::Hero);
    if (decrypted.text.has_value() == !decoded.error.empty()) std::abort();
    if (decrypted) {
        CheckPlain(*decrypted.text, ulvo::RosterKind::Hero);
        if (decoded.entries != ulvo::RosterCode::Parse(*decrypted.text, ulvo::RosterKind::Hero).entries) std::abort();
    }
    return 0;
}
