// A login answer as a server of the game writes it, for tests that play a server.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ulvo::testing {

// A login answer that applies: stage 7, wave 3, 1234 gold, every upgrade at server level 1
// (skills therefore at game level 0), no heroes or artifacts, 55 diamonds and 66 points.
inline nlohmann::json AccountJson(const std::string& token = "tok-1") {
    nlohmann::json commons = nlohmann::json::array();
    for (const char* slug : {"common-damage", "critical-mastery", "luck-mastery", "superior-strike", "bulls-eye",
                             "make-it-rain", "war-cry", "doppelganger"})
        commons.push_back({{"id", commons.size() + 1},
                           {"slug", slug},
                           {"pivot", {{"user_id", 1}, {"skill_id", commons.size() + 1}, {"level", 1}}}});
    auto certificate = [](int id, const char* slug, const char* amount) {
        return nlohmann::json{{"id", id}, {"slug", slug}, {"pivot", {{"certificate_id", id}, {"amount", amount}}}};
    };
    return {{"status", true},
            {"code", 200},
            {"message", "ok"},
            {"data",
             {{"profile",
               {{"id", 1},
                {"name", "Guest 1"},
                {"email", "guest1@example.org"},
                {"uuid", "u-1"},
                {"stage", 7},
                {"wave", 3},
                {"coin", 1234},
                {"token", token}}},
              {"commons", commons},
              {"heroes", nlohmann::json::array()},
              {"artifacts", nlohmann::json::array()},
              {"certificates", {certificate(1, "diamond", "55"), certificate(2, "prestige-point", "66")}}}}};
}

}  // namespace ulvo::testing
