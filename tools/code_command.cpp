// ulvo-tool code decode|encode: the encrypted roster codes of a save, as JSON and back.
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/aes_encryption_base.h"
#include "persistence/roster_json.h"
#include "persistence/roster_passphrase.h"
#include "tool_command.h"

namespace ulvo::tool {
namespace {

// One subcommand's options as typed; KindOf turns the kind's text into a RosterKind.
struct CodeOptions {
    std::string kind;
    std::string passphrase{DEFAULT_ROSTER_PASSPHRASE};
};

// Called first by both Decode and Encode, so a wrong kind is reported before any decryption or
// parsing starts.
RosterKind KindOf(const CodeOptions& options) {
    const auto kind = RosterJson::KindFromName(options.kind);
    if (!kind) throw ToolError("--kind must be hero, barrack or artifact");
    return *kind;
}

// Prints {"plain": the decrypted text, "roster": its entries, "problems": entries it skipped}, as
// the game reads the code (bytes of a garbled block that are not UTF-8 show as U+FFFD).
void Decode(const CodeOptions& options, const std::string& code, const std::string& iv) {
    const RosterKind kind = KindOf(options);
    const auto plain = AESEncryption_Base::DecryptBytes(code, iv, options.passphrase);
    if (!plain) throw ToolError("cannot decode: " + plain.error);
    // Unreadable entries don't stop the parse. They are collected in `problems`, while the others
    // still end up in `entries`.
    const RosterCode::Parsed parsed = RosterCode::Parse(*plain.text, kind);
    nlohmann::json out;
    out["plain"] = *plain.text;
    out["roster"] = RosterJson::ToJson(kind, parsed.entries);
    out["problems"] = parsed.problems;
    // The replace handler matters because nlohmann's dump throws by default on text that isn't
    // valid UTF-8, which a garbled block can contain.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Thrown after printing on purpose of order: the readable entries are already on the output
    // when the command ends with an error.
    if (!parsed.problems.empty())
        throw ToolError(std::to_string(parsed.problems.size()) + " entries could not be read");
}

// Prints "CODE IV" for a roster given as JSON text.
void Encode(const CodeOptions& options, const std::string& jsonText) {
    const RosterKind kind = KindOf(options);
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into a ToolError.
    const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded()) throw ToolError("the roster is not valid JSON");
    std::string error;
    // On failure the result is empty and `error` holds the reason.
    const auto entries = RosterJson::FromJson(kind, json, error);
    if (!entries) throw ToolError(error);
    const auto encrypted = AESEncryption_Base::Encrypt(RosterCode::Build(*entries), options.passphrase);
    if (!encrypted) throw ToolError("the cipher failed");
    // The IV is printed along with the code because decoding needs both; the order matches the
    // arguments of "code decode".
    std::cout << encrypted->EncryptedText << " " << encrypted->IV << "\n";
}

// CLI11 keeps references to the fields of `options`, so the caller must keep that object alive
// until parsing is over.
void AddKindAndPassphrase(CLI::App* command, CodeOptions& options) {
    command->add_option("--kind", options.kind, "hero, barrack or artifact")->required();
    command->add_option("--passphrase", options.passphrase, "the roster passphrase (default: the shipped one)");
}

void AddCodeCommand(CLI::App& app, ToolContext&) {
    CLI::App* code = app.add_subcommand("code", "Decode and encode the roster codes of a save");
    code->require_subcommand(1);

    // Each subcommand has its own options object, so the two don't write to the same fields.
    auto decodeOptions = std::make_shared<CodeOptions>();
    auto cipher = std::make_shared<std::string>();
    auto iv = std::make_shared<std::string>();
    CLI::App* decode = code->add_subcommand("decode", "Print a roster code as JSON and as its plain text");
    AddKindAndPassphrase(decode, *decodeOptions);
    decode->add_option("CODE", *cipher, "the code (Base64)")->required();
    decode->add_option("IV", *iv, "its IV (Base64)")->required();
    // [=] copies the shared pointers, not the strings. The callback thus sees the values parsed
    // later and keeps their storage alive after this function returns.
    decode->callback([=] { Decode(*decodeOptions, *cipher, *iv); });

    auto encodeOptions = std::make_shared<CodeOptions>();
    auto json = std::make_shared<std::string>();
    CLI::App* encode = code->add_subcommand("encode", "Print CODE IV for a roster given as JSON");
    AddKindAndPassphrase(encode, *encodeOptions);
    encode->add_option("JSON", *json, "the roster, e.g. [{\"rarity\":\"Normal\",\"id\":3,\"level\":12}]")->required();
    encode->callback([=] { Encode(*encodeOptions, *json); });
}

const CommandRegistration registration{"code", &AddCodeCommand};

}  // namespace
}  // namespace ulvo::tool
