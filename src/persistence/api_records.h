// The records the game exchanges with its API server: request bodies (B_), answer envelopes (R_)
// and their data (D_). Bodies are written with their keys in the records' order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ulvo {

struct B_GuestLogin {
    std::string type = "guest";
};
struct B_TolvikLogin {
    std::string type = "tolvik";
    std::string email;
    std::string password;
};
struct B_RefreshToken {
    std::string email;
    std::string name;
    std::string token;
};
struct B_UpdateCoin {
    int32_t stage = 0;
    int32_t wave = 0;
    int32_t coin = 0;
};
struct B_UpdateSkill {
    std::string skill_slug;
    int32_t level = 0;
    int32_t coin = 0;
};
struct B_UpdateHero {
    std::string hero_slug;
    int32_t level = 0;
    int32_t coin = 0;
};
struct B_UpdateBarrack {
    std::string hero_slug;
    int32_t star = 0;
    int32_t coin = 0;
};
struct B_UpdateArtifact {
    int32_t level = 0;
    int32_t point = 0;
};
struct B_UpdatePrestige {
    int32_t stage = 0;
};
struct B_StoreGacha {
    int32_t chest_id = 0;
};

void to_json(nlohmann::ordered_json& j, const B_GuestLogin& b);
void to_json(nlohmann::ordered_json& j, const B_TolvikLogin& b);
void to_json(nlohmann::ordered_json& j, const B_RefreshToken& b);
void to_json(nlohmann::ordered_json& j, const B_UpdateCoin& b);
void to_json(nlohmann::ordered_json& j, const B_UpdateSkill& b);
void to_json(nlohmann::ordered_json& j, const B_UpdateHero& b);
void to_json(nlohmann::ordered_json& j, const B_UpdateBarrack& b);
void to_json(nlohmann::ordered_json& j, const B_UpdateArtifact& b);
void to_json(nlohmann::ordered_json& j, const B_UpdatePrestige& b);
void to_json(nlohmann::ordered_json& j, const B_StoreGacha& b);

// The compact JSON text of a request body.
template <typename Body>
std::string BodyText(const Body& body) {
    return nlohmann::ordered_json(body).dump();
}

// The fields both kinds of profile begin with, in their order.
struct D_ProfileFields {
    int32_t id = 0;
    std::string name;
    std::string email;
    std::string uuid;
    int32_t stage = 0;
    int32_t wave = 0;
    int32_t coin = 0;
};
struct D_LoginProfile : D_ProfileFields {
    std::string token;
};
struct D_ProfileProfile : D_ProfileFields {
    int32_t user_tolvik_id = 0;
};
struct D_CommonPivot {
    int32_t user_id = 0;
    int32_t skill_id = 0;
    int32_t level = 0;
};
struct D_Common {
    int32_t id = 0;
    std::string name;
    std::string slug;
    std::string description;
    int32_t skill_type_id = 0;
    D_CommonPivot pivot;
};
struct D_HeroPivot {
    int32_t user_id = 0;
    int32_t hero_id = 0;
    int32_t current_level = 0;
    int32_t current_star = 0;
    int32_t current_shard = 0;
};
struct D_Hero {
    int32_t id = 0;
    std::string name;
    std::string slug;
    int32_t hero_type_id = 0;
    D_HeroPivot pivot;
};
struct D_ArtifactPivot {
    int32_t user_id = 0;
    int32_t artifact_id = 0;
    int32_t level = 0;
};
struct D_Artifact {
    int32_t id = 0;
    std::string name;
    std::string code;
    D_ArtifactPivot pivot;
};
struct D_CertificatePivot {
    int32_t user_id = 0;
    int32_t certificate_id = 0;
    std::string amount;
};
struct D_Certificate {
    int32_t id = 0;
    std::string name;
    std::string slug;
    D_CertificatePivot pivot;
};
// The whole account, as both logins, the refresh (D_LoginData) and the profile fetch
// (D_ProfileData) answer it.
template <typename Profile>
struct D_AccountData {
    Profile profile;
    std::vector<D_Common> commons;
    std::vector<D_Hero> heroes;
    std::vector<D_Artifact> artifacts;
    std::vector<D_Certificate> certificates;
};
using D_LoginData = D_AccountData<D_LoginProfile>;
using D_ProfileData = D_AccountData<D_ProfileProfile>;
struct D_PrestigeCertificate {
    int32_t id = 0;
    std::string name;
    std::string slug;
};
struct D_PrestigeData {
    int32_t id = 0;
    int32_t user_id = 0;
    int32_t certificate_id = 0;
    int32_t amount = 0;
    D_PrestigeCertificate certificate;
};
struct D_GachaData {
    D_Certificate certificate;
    std::vector<std::string> result;
};

template <typename Data>
struct R_Answer {
    bool status = false;
    int32_t code = 0;
    std::string message;
    Data data;
};
using R_GuestLogin = R_Answer<D_LoginData>;
using R_GetProfile = R_Answer<D_ProfileData>;
using R_UpdatePrestige = R_Answer<D_PrestigeData>;
using R_StoreGacha = R_Answer<D_GachaData>;

// A typed answer read from its JSON text, or the reason it could not be: not JSON, or a field
// the game reads missing or of the wrong type (ints must fit 32 bits). Fields the game does not
// read may be missing and keep their defaults.
template <typename Answer>
struct Decoded {
    std::optional<Answer> answer;
    std::string error;
};
Decoded<R_GuestLogin> DecodeGuestLogin(std::string_view text);
Decoded<R_GetProfile> DecodeGetProfile(std::string_view text);
Decoded<R_UpdatePrestige> DecodeUpdatePrestige(std::string_view text);
Decoded<R_StoreGacha> DecodeStoreGacha(std::string_view text);

}  // namespace ulvo
