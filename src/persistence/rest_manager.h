// The game's link to its server and its stored rosters: every API request as a staged task, the
// login that restores the account, and the hero, barrack and artifact codes of the live profile.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/account_answer.h"
#include "persistence/roster_code.h"
#include "persistence/roster_damage.h"
#include "persistence/roster_passphrase.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/net/http_request.h"
#include "platform/task/task.h"
#include "protocol/answer_records.h"
#include "protocol/request_bodies.h"

namespace ulvo {

class RestManager : public Component, public SceneSingleton<RestManager> {
    ULVO_COMPONENT(RestManager)
public:
    // The roster passphrase (the setting roster_passphrase; the program sets it).
    std::string rosterPassphrase{DEFAULT_ROSTER_PASSPHRASE};

    // The API's base address, ending with "/": https, or http on a loopback address (the
    // embedded server). The program sets it from the api_base setting; empty when the embedded
    // server could not start (every request then fails at once).
    std::string apiBase;
    // The api_base setting as given ("embedded" or the URL): the server under which the login token
    // is kept, the same from run to run where the embedded server's port is not. Empty: apiBase.
    std::string apiBaseSetting;
    // The server whose login token this game uses: apiBaseSetting, or apiBase without it.
    const std::string& CredentialServer() const { return apiBaseSetting.empty() ? apiBase : apiBaseSetting; }
    // False until a login task has succeeded; never reset.
    bool onLogin = false;
    // The last status seen: an answer's code, or the HTTP status of a raw answer or a failure
    // (0 when no answer came).
    int64_t currentStatus = 0;

    static void DescribeFields(FieldList<RestManager>& fields);

    // The logins (rest_manager_login.cpp). Without a stored token: a guest login, or an account
    // login with the typed e-mail and password; with one: the profile of that token, refreshed
    // once when the fetch fails (a guest always, an account only on 401). The account answered
    // is applied whole or, when it does not check, not at all. A login asked for while another
    // runs joins it: one press or two, one request.
    Task GuestLogin();
    Task TolvikLogin(std::string username, std::string pass);
    bool LoginRunning() const { return loginRunning_; }

    // The paced restore of the rosters and balances of the account a login keeps (RecordSwitch).
    Task DecodeHeroesResponse(std::vector<D_Hero> heroes);
    // The shards of heroes not owned, onto their barracks cards.
    Task DecodeBarracksResponse(std::vector<D_HeroShard> barracks);
    Task DecodeArtifactResponse(std::vector<D_Artifact> artifacts);
    Task DecodeCertificatesResponse(std::vector<D_Certificate> certificates);

    // Progress updates (rest_manager_updates.cpp): each ends when its answer or its failure has
    // come; only the status is read.
    Task UpdateCoin(int32_t c, int32_t w, int32_t s);
    Task UpdateSkill(std::string skillSlug, int32_t lvl);
    Task UpdateHero(std::string heroSlug, int32_t lvl);
    Task UpdateBarrack(std::string heroSlug, int32_t s);
    Task UpdateArtifact(int32_t artifactId, int32_t lvl, int32_t prestige);
    // A chest purchase: the server's diamond balance, range-checked, replaces the stored one and
    // answered gets the drawn heroes' slugs; on failure, or an answer that does not check, nothing
    // changes and answered gets nothing. The request dimmer shows meanwhile.
    using GachaAnswered = std::function<void(const std::optional<std::vector<std::string>>&)>;
    Task StoreGacha(int32_t chestId, GachaAnswered answered = {});
    // The progress as the periodic save sends it with local saving off, each request waited for.
    Task SaveToServer();

    // A transaction of the server's record (Ledger), waiting in the outbox until the server has
    // answered it: sent after the progress (coins) of the moment it was made, which is what the
    // server checks it against, and retried at every sync while the server cannot be reached.
    struct Transaction {
        std::string what;  // for the log
        std::optional<B_UpdateCoin> progress;
        std::string path;
        std::string body;
        std::function<void(const HttpResult&)> answered;  // a 2xx answer
        // 404: a server of the original protocol, which has no such request; empty: dropped.
        std::function<void()> unknown;
    };
    void Enqueue(Transaction transaction);
    // Sends the outbox, then the save's chain: now, or right after the sync under way. Nothing is
    // sent before a login has succeeded.
    void RequestSync();
    bool Syncing() const { return syncing_; }
    // Whether the last sync reached the server with every request (a refusal counts as reached).
    bool SyncedAll() const { return syncedAll_ && outbox_.empty(); }
    size_t TransactionsWaiting() const { return outbox_.size(); }
    // Whether an outcome came from the server, as opposed to a transport failure, a server error
    // or a refusal of the token (what a later sync may get past).
    static bool Reached(const HttpResult& result);

    // An amount of decimal text as a 32-bit body field: clamped to the 32-bit range, with a debug
    // line naming what when it had to be.
    static int32_t AsBodyInt(const std::string& decimal, std::string_view what);
    // Requests sent whose answer has not yet reached its task.
    int RequestsInFlight() const { return requestsInFlight_; }

    // Build each roster's code into the live profile (heroCode/h_code, barrackCode/b_code,
    // artifactCode/a_code); an empty roster leaves an empty code and the IV as it was.
    Task LocalSaveHero();
    Task LocalSaveBarrack();
    Task LocalSaveArtifact();
    // The three at once, without waiting: for the save when the game closes.
    void EncodeAllNow();

    // Restore each roster from its code; an empty code changes nothing (a code without its IV is a
    // damaged one, below, never dropped in silence). The entries that
    // read are restored (a garbled first block costs only the entries in it; a second entry of
    // one hero or artifact is ignored); a code that does not decrypt, or entries that do not
    // read, are reported once per roster and the save file is copied aside
    // (SAVEDATA.save.undecodable, ...) before anything can save over it. While that copy cannot
    // be made, every save writes that roster's stored code back unchanged.
    Task DecodeHeroCode(std::string code, std::string iv);
    Task DecodeBarrackCode(std::string code, std::string iv);
    Task DecodeArtifactCode(std::string code, std::string iv);

    // What the decoders found wrong with the stored rosters, and the copy of the save aside.
    const RosterDamage& StoredRosterDamage() const { return rosterDamage_; }

    // The entries of each live roster, in the codes' order; public for tests and the tool.
    static std::vector<RosterCodeEntry> HeroEntries();
    static std::vector<RosterCodeEntry> BarrackEntries();
    static std::vector<RosterCodeEntry> ArtifactEntries();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Sends a request to apiBase + api_path::PREFIX + path (with the bearer token when authorised) and
    // waits frame by frame for its outcome, which lands in result.
    Task Exchange(std::string method, std::string path, bool authorised, std::optional<std::string> body,
                  HttpResult& result);
    // currentStatus from an outcome that carries no typed answer.
    void RecordStatus(const HttpResult& result) { currentStatus = result.status; }
    Task Login(std::optional<B_TolvikLogin> account);
    // One answer of a login: checked whole, then kept for RecordSwitch and its keys kept for
    // storing; false (the status recorded, a warning for an answer that does not check) when it
    // cannot be.
    enum class Keep;
    bool TakeAccount(const HttpResult& result, Keep keep);
    Task UpdateTask(std::string path, std::string body, const char* doneLine);
    // The outbox, then the chain, until no sync is asked for any more.
    Task RunSync();
    // Writes the keys a login's answer gave (keysToStore_), one per frame.
    Task StoreKeys();

    // Encrypts entries into the code and IV members of roster kind, or leaves the stored ones while
    // RosterDamage holds them back; false (logged) when the cipher fails.
    bool Store(RosterKind kind, const std::vector<RosterCodeEntry>& entries, std::string& code, std::string& iv);
    // The entries of a stored code, or nothing when it does not decrypt; entries that do not read
    // are left out. Damage is reported through rosterDamage_.
    std::optional<std::vector<RosterCodeEntry>> Read(const std::string& code, const std::string& iv, RosterKind kind);

    RosterDamage rosterDamage_;
    bool loginRunning_ = false;
    int requestsInFlight_ = 0;
    // The account a login answered, checked, until RecordSwitch has applied what it calls for.
    std::optional<AccountAnswer> loginAccount_;
    enum class KeyStore { Credential, Preferences };
    struct KeyToStore {
        KeyStore store;
        std::string name;
        std::string value;
    };
    std::vector<KeyToStore> keysToStore_;
    std::deque<Transaction> outbox_;
    bool syncing_ = false;
    bool syncAgain_ = false;
    bool syncedAll_ = true;
    // False once a request of the chain under way did not reach the server.
    bool chainReached_ = true;
};

}  // namespace ulvo
