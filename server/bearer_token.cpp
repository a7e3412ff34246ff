/*
 * Makes random tokens, hashes them and picks them out of a request header, all as lowercase
 * hexadecimal text with two digits per byte. Generate and FromHeader share TOKEN_BYTES, so a
 * generated token passes FromHeader's length and digit tests.
 */
#include "server/bearer_token.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "protocol/api_names.h"
#include "server/sodium_init.h"

namespace ulvo::server {
namespace {

constexpr size_t TOKEN_BYTES = 32;

std::string Hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating NUL, so 32 bytes need 65 chars here; pop_back then
    // drops the NUL.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string BearerToken::Generate() {
    SodiumInit::Require();
    std::array<unsigned char, TOKEN_BYTES> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string BearerToken::Hash(std::string_view token) {
    SodiumInit::Require();
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return Hex(digest.data(), digest.size());
}

std::optional<std::string> BearerToken::FromHeader(std::string_view authorization) {
    constexpr std::string_view PREFIX = api_header::BEARER;
    if (!authorization.starts_with(PREFIX)) return std::nullopt;
    const std::string_view token = authorization.substr(PREFIX.size());
    // Uppercase digits are refused too: Hash works on the characters, so the same bytes in another
    // case would hash differently.
    if (token.size() != TOKEN_BYTES * 2 || !std::all_of(token.begin(), token.end(), IsLowerHex)) return std::nullopt;
    return std::string(token);
}

}  // namespace ulvo::server
