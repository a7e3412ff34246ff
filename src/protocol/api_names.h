// The names of the game API, each spelt here and nowhere else: its endpoints' paths, its headers
// and the JSON keys through which the records' readers and writers on both sides name their fields.
#pragma once

// The endpoints, after the API's base address.
namespace ulvo::api_path {

// Every path begins with this.
inline constexpr char PREFIX[] = "api/v1/";
inline constexpr char LOGIN[] = "auth/login";
inline constexpr char REFRESH_TOKEN[] = "auth/refreshToken";
inline constexpr char PROFILE[] = "profile";
inline constexpr char COINS[] = "coins";
inline constexpr char SKILLS_UPGRADE[] = "skills/upgrade";
inline constexpr char HEROES_UPGRADE[] = "heroes/upgrade";
inline constexpr char BARRACKS_UPGRADE[] = "barracks/upgrade";
// An artifact's purchase: the head, the artifact's id in decimal, the tail.
inline constexpr char ARTIFACT_BUY_HEAD[] = "artifacts/";
inline constexpr char ARTIFACT_BUY_TAIL[] = "/buy";
inline constexpr char PRESTIGE[] = "prestige";
inline constexpr char GACHA[] = "gacha";
// Ours, beyond the original protocol: credits it has no request for, and the artifact roll.
inline constexpr char REWARDS[] = "rewards";
inline constexpr char ARTIFACT_ROLL[] = "artifacts/roll";
// Ours: a local save's record taken over by the account (saving switched to the server).
inline constexpr char ACCOUNT_IMPORT[] = "account/import";

}  // namespace ulvo::api_path

namespace ulvo::api_header {

// Authenticated requests carry the token as BEARER followed by it.
inline constexpr char AUTHORIZATION[] = "Authorization";
inline constexpr char BEARER[] = "Bearer ";
// The media type of bodies and answers.
inline constexpr char JSON_MEDIA_TYPE[] = "application/json";

}  // namespace ulvo::api_header

namespace ulvo::api_key {

// The answer envelope.
inline constexpr char STATUS[] = "status";
inline constexpr char CODE[] = "code";
inline constexpr char MESSAGE[] = "message";
inline constexpr char DATA[] = "data";

// Request bodies.
inline constexpr char TYPE[] = "type";
inline constexpr char EMAIL[] = "email";
inline constexpr char PASSWORD[] = "password";
inline constexpr char NAME[] = "name";
inline constexpr char TOKEN[] = "token";
inline constexpr char STAGE[] = "stage";
inline constexpr char WAVE[] = "wave";
inline constexpr char COIN[] = "coin";
inline constexpr char SKILL_SLUG[] = "skill_slug";
inline constexpr char LEVEL[] = "level";
inline constexpr char HERO_SLUG[] = "hero_slug";
inline constexpr char STAR[] = "star";
inline constexpr char POINT[] = "point";
inline constexpr char CHEST_ID[] = "chest_id";
inline constexpr char KIND[] = "kind";
inline constexpr char HIGHEST_STAGE[] = "highest_stage";
inline constexpr char DIAMONDS[] = "diamonds";

// Answer data; the keys above that answers share (name, email, token, stage, wave, coin, code,
// level) are not repeated.
inline constexpr char PROFILE[] = "profile";
inline constexpr char COMMONS[] = "commons";
inline constexpr char HEROES[] = "heroes";
inline constexpr char ARTIFACTS[] = "artifacts";
inline constexpr char CERTIFICATES[] = "certificates";
inline constexpr char ID[] = "id";
inline constexpr char UUID[] = "uuid";
inline constexpr char USER_TOLVIK_ID[] = "user_tolvik_id";
inline constexpr char SLUG[] = "slug";
inline constexpr char DESCRIPTION[] = "description";
inline constexpr char SKILL_TYPE_ID[] = "skill_type_id";
inline constexpr char PIVOT[] = "pivot";
inline constexpr char USER_ID[] = "user_id";
inline constexpr char SKILL_ID[] = "skill_id";
inline constexpr char HERO_TYPE_ID[] = "hero_type_id";
inline constexpr char HERO_ID[] = "hero_id";
inline constexpr char CURRENT_LEVEL[] = "current_level";
inline constexpr char CURRENT_STAR[] = "current_star";
inline constexpr char CURRENT_SHARD[] = "current_shard";
inline constexpr char ARTIFACT_ID[] = "artifact_id";
inline constexpr char CERTIFICATE_ID[] = "certificate_id";
inline constexpr char AMOUNT[] = "amount";
inline constexpr char CERTIFICATE[] = "certificate";
inline constexpr char RESULT[] = "result";
// Ours: the shards held toward unlocking heroes not owned, and the shards an answer granted.
inline constexpr char BARRACKS[] = "barracks";
inline constexpr char SHARD[] = "shard";
inline constexpr char GRANTED[] = "granted";

}  // namespace ulvo::api_key
