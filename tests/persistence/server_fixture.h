// Test fixture: the game started in-process, its server client pointed at a scripted responder,
// the token kept in a private file, and a valid account answer to vary.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/credential_store.h"
#include "persistence/preference_keys.h"
#include "persistence/rest_manager.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "support/game_harness.h"
#include "support/scripted_responder.h"
#include "util/l_logger.h"

namespace ulvo::testing {

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CredentialStore::UseBackend(CredentialBackend::File);
        ASSERT_TRUE(game.StartGame());
        // Progress kept on the server: a login brings the account's progress into the game.
        game.Game().localSaveEnabled = false;
        LLogger::debugActive = true;  // the warnings and debug lines are part of what is checked
        Rest().apiBase = server.BaseUrl();
    }
    void TearDown() override { CredentialStore::UseBackend(CredentialBackend::Automatic); }

    static RestManager& Rest() { return *RestManager::Instance(); }
    PlayerProfile& Profile() { return *game.Game().playerData; }
    static bool DimShown() {
        const GameObject* dim = UIManager::Instance()->apiLoadingDim.Get();
        return dim && dim->activeSelf();
    }

    // Owns the hero "vorel" at heroLevel and the artifact of slugId 12 at artifactLevel, as a
    // save's rosters would have restored them; false when the content lacks either.
    bool OwnVorelAndArtifact12(int32_t heroLevel, int32_t artifactLevel) {
        const VARNHero* vorel = game.Registry().GetRawVARNHero(std::string_view("vorel"));
        const Artifact* artifact = game.Registry().GetArtifact(12);
        if (!vorel || !artifact) return false;
        game.Registry().AddActiveVARNHeroes(vorel->id, vorel->rarity, heroLevel, 0, true);
        ArtifactManager::Instance()->AddArtifact(artifact->id, artifact->rank, artifactLevel);
        game.Seconds(0.5);
        return true;
    }

    // Runs task on the rest manager until it ends; false when it does not within 30 s of play.
    bool Run(Task task) {
        TaskHandle running = Rest().StartTask(std::move(task));
        return game.Until([&] { return running.IsDone(); }, 30);
    }

    // A login answer that applies: stage 7, wave 3, 1234 gold, every upgrade at server level 1
    // (skills therefore at game level 0), no heroes or artifacts, 55 diamonds and 66 points.
    static nlohmann::json Account(const std::string& token = "tok-1") {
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

    GameHarness game{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    ScriptedResponder server;
};

}  // namespace ulvo::testing
