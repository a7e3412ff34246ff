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
#include "support/account_json.h"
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
        // The token stays the server's whatever port a test's responder has.
        Rest().apiBaseSetting = "scripted";
    }
    void TearDown() override { CredentialStore::UseBackend(CredentialBackend::Automatic); }

    static RestManager& Rest() { return *RestManager::Instance(); }
    // The login token as the game keeps it for its server.
    static std::string StoredToken() {
        return CredentialStore::GetString(Rest().CredentialServer(), PreferenceKeys::TOKEN);
    }
    static void StoreToken(const std::string& token) {
        CredentialStore::SetString(Rest().CredentialServer(), PreferenceKeys::TOKEN, token);
    }
    static void DropToken() { CredentialStore::DeleteKey(Rest().CredentialServer(), PreferenceKeys::TOKEN); }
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

    // A login answer that applies (support/account_json.h).
    static nlohmann::json Account(const std::string& token = "tok-1") { return AccountJson(token); }

    GameHarness game{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    ScriptedResponder server;
};

}  // namespace ulvo::testing
