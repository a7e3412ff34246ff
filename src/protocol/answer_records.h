// The answers of the game API: the envelope (R_ records) and its data (D_ records), with their
// fields in order, the JSON the server writes and the reading the client does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/api_names.h"
#include "protocol/json_reading.h"

namespace ulvo {

// The fields both kinds of profile begin with, in their order.
struct D_ProfileFields {
    int32_t id = 0;
    std::string name;
    std::string email;
    std::string uuid;
    int32_t stage = 0;
    int32_t wave = 0;
    int32_t coin = 0;
    // Ours, written after the original fields: the stage of the last prestige (0 when it is not
    // sent).
    int32_t highest_stage = 0;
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
// Ours: shards of a hero, held toward unlocking it (an account's barracks) or just granted.
struct D_HeroShard {
    std::string slug;
    int32_t shard = 0;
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
    // Ours, after the original fields: heroes not owned that hold shards. An answer without it
    // reads as none.
    std::vector<D_HeroShard> barracks;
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
// Ours: the balances after a transaction (diamonds, then prestige points) and the shards it
// granted, in the order the game shows them.
struct D_BalanceData {
    std::vector<D_Certificate> certificates;
    std::vector<D_HeroShard> granted;
};

// The envelope of every answer. Data is a D_ record, or JSON already written (null for the
// updates' answers and for refusals).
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
// The answer of rewards, artifacts/roll and (ours) of artifacts/ID/buy.
using R_Balances = R_Answer<D_BalanceData>;

// Writing: the keys in the records' order (answer_records_write.cpp).
void to_json(nlohmann::ordered_json& j, const D_LoginProfile& p);
void to_json(nlohmann::ordered_json& j, const D_ProfileProfile& p);
void to_json(nlohmann::ordered_json& j, const D_Common& c);
void to_json(nlohmann::ordered_json& j, const D_Hero& h);
void to_json(nlohmann::ordered_json& j, const D_Artifact& a);
void to_json(nlohmann::ordered_json& j, const D_Certificate& c);
void to_json(nlohmann::ordered_json& j, const D_LoginData& d);
void to_json(nlohmann::ordered_json& j, const D_ProfileData& d);
void to_json(nlohmann::ordered_json& j, const D_PrestigeData& d);
void to_json(nlohmann::ordered_json& j, const D_GachaData& d);
void to_json(nlohmann::ordered_json& j, const D_HeroShard& h);
void to_json(nlohmann::ordered_json& j, const D_BalanceData& d);

template <typename Data>
void to_json(nlohmann::ordered_json& j, const R_Answer<Data>& a) {
    j = {{api_key::STATUS, a.status}, {api_key::CODE, a.code}, {api_key::MESSAGE, a.message}, {api_key::DATA, a.data}};
}

// Reading a typed answer from its JSON text (answer_records_read.cpp): the error says why it could
// not be, when it is not JSON or a field the game reads is missing or of the wrong type (ints must
// fit 32 bits). Fields the game does not read may be missing and keep their defaults.
Decoded<R_GuestLogin> DecodeGuestLogin(std::string_view text);
Decoded<R_GetProfile> DecodeGetProfile(std::string_view text);
Decoded<R_UpdatePrestige> DecodeUpdatePrestige(std::string_view text);
Decoded<R_StoreGacha> DecodeStoreGacha(std::string_view text);
Decoded<R_Balances> DecodeBalances(std::string_view text);

}  // namespace ulvo
