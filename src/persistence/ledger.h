// The one credit path of the game: every change of the player's gold, diamonds, prestige points,
// hero shards and star ratings passes through here, in both saving modes.
//
// Local saving on, the save file is the one record: a change is applied to the profile at once
// and a transaction (a prestige, a purchase, a roll, a level, an evolution, a reward) is written
// to the save before the call returns. Local saving off, the server's account is the one record:
// a transaction goes to RestManager's outbox, is sent at once and applied from the server's
// answer; a request the server does not know (404, a server of the original protocol) is
// credited here instead. Gold is the game's own in both modes: the save sends it to the server.
//
// Sections: the amounts; gold; prestige; purchases; shards and stars; rewards; the server's
// answers; the developer's credits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "protocol/answer_records.h"

namespace ulvo {

struct ActiveArtifact;
struct ShopItem;
class BarrackCard_Hero;

class Ledger {
public:
    // Shards of one hero a transaction grants, in the order the game shows them.
    struct ShardGrant {
        VARNHero hero;
        int32_t shards = 1;
    };
    using Grants = std::vector<ShardGrant>;
    // Shows what a transaction granted, once it is granted (the capsule, the result panel).
    using Present = std::function<void(const Grants&)>;

    // --- The amounts, as the profile holds them; 0 without a profile or for text that is not a
    // decimal integer.
    // The gold is kept parsed beside its text: read again only when the profile's text differs
    // from what SetGold wrote or was last read (a profile loaded or restored). The reference is
    // valid until the gold next changes.
    static const BigInteger& Gold();
    // Huge gold's decimal text is written off the frame, so the profile's text may lag behind
    // Gold(): whatever reads the profile's money text (the save, the server's progress, the state
    // dump) calls this first, and the text is then exact.
    static void SettleGoldText();
    static int32_t Diamonds();
    static BigInteger PrestigePoints();
    // True while the server's account is the one record (local saving off).
    static bool ServerKeeps();

    // --- Gold.
    static void AddGold(const BigInteger& amount);
    // Takes price when the gold covers it; false (nothing changed) otherwise.
    static bool SpendGold(const BigInteger& price);
    static void SetGold(const BigInteger& gold);

    // --- Prestige: the points of stage, credited (local) or asked of the server, which starts
    // its run over too. The caller resets the game's run after it.
    static void Prestige(int32_t stage);

    // --- Purchases.
    // A chest bought with diamonds; false when the diamonds do not cover it. Local: paid here and
    // drawn with the content's capsule table of the item; server: the draw is the server's. The
    // drawn shards are granted before present runs.
    static bool BuyChest(const ShopItem& item, Present present);
    // An artifact roll: price taken from the points, then acquire adds the drawn artifact (or
    // nothing, the points spent all the same). False when the points do not cover the price.
    static bool RollArtifact(const BigInteger& price, const std::function<const ActiveArtifact*()>& acquire);
    // levels more for an owned artifact at price; false when the points do not cover it.
    static bool BuyArtifactLevels(ActiveArtifact& artifact, int32_t levels, const BigInteger& price);

    // --- Shards and stars.
    // Shards of a hero, counted toward unlocking it or toward its next evolution (0 counts as 1).
    static void GrantShards(const VARNHero& hero, int32_t shards);
    // The card's hero evolves by one star when it holds the shards; false otherwise.
    static bool Evolve(BarrackCard_Hero& card);

    // --- Rewards (reward_rules.h names the kinds): local is what this game drew for it, granted
    // when the server does not keep the record or does not know the request; otherwise the
    // server draws and its answer is granted. present runs once the shards are granted, not at
    // all when the server refuses the reward.
    static void ClaimReward(const std::string& kind, const std::string& id, Grants local, Present present);
    // The diamond advert: show(paysItself) bursts the diamonds; paysItself says each diamond adds
    // itself on arrival (AddDiamond), false when the server's answer has credited them already.
    static void ClaimAdvertDiamonds(const std::function<void(bool paysItself)>& show);
    // One diamond of a reward burst reaching the counter (never past 2^31-1).
    static void AddDiamond();

    // --- The server's answers, range-checked by the caller (protocol/account_bounds.h): they
    // replace the balances while the server keeps the record, and change nothing otherwise.
    static void TakeBalances(const std::vector<D_Certificate>& certificates);
    static void TakeDiamonds(const std::string& amount);
    static void TakePrestigePoints(const BigInteger& points);
    // The shards an answer granted, as this game's grants.
    static Grants GrantsOf(const std::vector<D_HeroShard>& granted);

    // --- The developer's credits (debug commands), through the same path as the rewards: local,
    // set here; server, the server's developer's credit, which it grants only when allowed to.
    static void DebugSetDiamonds(int32_t diamonds);
    static void DebugSetPrestigePoints(const BigInteger& points);
    static void DebugGrantShards(const VARNHero& hero, int32_t shards);

    // Sets the profile's amounts and shows them, for the login's restore and the prestige reset;
    // nothing else writes them.
    static void SetDiamonds(int32_t diamonds);
    static void SetPrestigePoints(const BigInteger& points);

private:
    // A transaction done: local, the save written now; server, the outbox sent now.
    static void Commit();
    static void Grant(const Grants& grants);
};

}  // namespace ulvo
