// The request bodies of the game API (B_ records): their fields in order, the JSON the client
// sends, the reading the server does, and the bounds of the values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/answer_records.h"
#include "protocol/json_reading.h"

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
// Ours: a credit the original requests have no room for (reward_rules.h names the kinds).
struct B_ClaimReward {
    std::string kind;
    std::string id;
    int32_t amount = 0;  // only the developer's credits use it
};
// Ours: an artifact the roll drew, bought at the roll's price.
struct B_RollArtifact {
    int32_t artifact_id = 0;  // its slugId
};
// Ours: what a local save owns, for the account to take over when it is further along (saving
// switched from the save file to the server). The progress itself goes with the save's chain.
struct B_ImportHero {
    std::string slug;
    int32_t level = 0;
    int32_t star = 0;
    int32_t shard = 0;
};
struct B_ImportArtifact {
    int32_t id = 0;  // its slugId
    int32_t level = 0;
};
struct B_ImportAccount {
    int32_t stage = 1;
    int32_t highest_stage = 0;
    int32_t diamonds = 0;
    int32_t point = 0;  // prestige points, at most 2^31-1
    std::vector<B_ImportHero> heroes;
    std::vector<D_HeroShard> barracks;
    std::vector<B_ImportArtifact> artifacts;
};

// The body of auth/login, a guest's or an account's by its type.
using LoginBody = std::variant<B_GuestLogin, B_TolvikLogin>;

// The longest texts a body may carry, in bytes.
inline constexpr size_t MAX_SLUG = 128;  // a login type, a skill or hero slug
inline constexpr size_t MAX_EMAIL = 254;
inline constexpr size_t MAX_PASSWORD = 1024;
inline constexpr size_t MAX_REFRESH_FIELD = 512;
// The most entries a list of a body may hold.
inline constexpr size_t MAX_LIST = 256;

// Writing: the keys in the records' order.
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
void to_json(nlohmann::ordered_json& j, const B_ClaimReward& b);
void to_json(nlohmann::ordered_json& j, const B_RollArtifact& b);
void to_json(nlohmann::ordered_json& j, const B_ImportAccount& b);

// The compact JSON text of a request body.
template <typename Body>
std::string BodyText(const Body& body) {
    return nlohmann::ordered_json(body).dump();
}

// Reading, as the server takes a body: a JSON object whose fields are there with their types, ints
// within 32 bits and texts within their MAX_ length; the error names the first field that is not.
// Other keys are ignored, and so is the coin of the skill, hero and barrack updates (always 0).
Decoded<LoginBody> ReadLoginBody(std::string_view text);
// For B_RefreshToken, the seven update bodies and ours.
template <typename Body>
Decoded<Body> ReadBody(std::string_view text);

// Why a body's values are outside their bounds, naming the first such field; empty when none is.
// Whether a hero, an artifact or a chest exists is the content's to say, not the protocol's.
std::string BoundsProblem(const B_UpdateCoin& b);
std::string BoundsProblem(const B_UpdateSkill& b);
std::string BoundsProblem(const B_UpdateHero& b);
std::string BoundsProblem(const B_UpdateBarrack& b);
std::string BoundsProblem(const B_UpdateArtifact& b);
std::string BoundsProblem(const B_UpdatePrestige& b);
std::string BoundsProblem(const B_ClaimReward& b);
std::string BoundsProblem(const B_ImportAccount& b);

}  // namespace ulvo
