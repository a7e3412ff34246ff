// The good player's decisions. Sections: 1. what it sees (damage, income, readiness for a boss),
// 2. spending (artifacts, dungeons, chests, gold), 3. the fight (skills, the boss), 4. prestige,
// 5. the round.
#include "good_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/game_manager.h"
#include "battle/skill_button.h"
#include "battle/skill_manager.h"
#include "battle/ulvo_page.h"
#include "log_scale.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "platform/ads/house_advert.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "progression/artifact_manager.h"
#include "progression/dungeon_manager.h"
#include "purchase_offers.h"
#include "ui/barrack_card_hero.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/main_modal_window.h"
#include "ui/shop_item_card_shop.h"
#include "ui/side_pop_up_in_game_top.h"
#include "ui/ui_manager.h"

namespace ulvo::tool {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
// Seconds a stage's boss gives the player.
constexpr double BOSS_SECONDS = 30;
// Seconds over which the player judges its gold income.
constexpr double INCOME_WINDOW = 30;
// Slash levels ahead the player looks when it asks how long the gold for a boss takes.
constexpr int32_t LEVELS_AHEAD = 300;
// It calls an escaped boss again once it expects to beat it in this share of the boss's time,
// or, failing that, after BOSS_PATIENCE seconds.
constexpr double BOSS_MARGIN = 0.85;
constexpr double BOSS_PATIENCE_SECONDS = 90;
// A stage that takes PRESTIGE_PATIENCE times the typical one of the RECENT_STAGES before it, and
// at least MIN_STUCK_SECONDS, tells the player that a new run would climb faster; one that would
// take more than MAX_HOLD_SECONDS ends the run whatever came before.
constexpr double PRESTIGE_PATIENCE = 3;
constexpr int32_t RECENT_STAGES = 10;
constexpr double CLIMB_SHARE = 0.6;
constexpr double HORIZON_STAGES = 12;
constexpr double MIN_STUCK_SECONDS = 40;
constexpr double MAX_HOLD_SECONDS = 120;
// It enters a dungeon within DUNGEON_AFTER_SECONDS of winning a stage, when it expects to be done
// within DUNGEON_SECONDS.
constexpr double DUNGEON_AFTER_SECONDS = 20;
constexpr double DUNGEON_SECONDS = 100;
// Critical levels ahead the player looks for the next step of critical damage.
constexpr int32_t CRITICAL_LOOKAHEAD = 60;
// Seconds of income the player is ready to save up for a purchase, and after how long without a
// purchase it buys the best of what it can afford.
constexpr double SAVING_SECONDS = 20;
constexpr double IDLE_SECONDS = 25;
// Skills count more than their average over a cool-down: the player fires them when a boss needs them.
constexpr double SKILL_WEIGHT = 1.5;

constexpr std::array<ULVOSkill, ULVO_SKILL_COUNT> SKILLS = {ULVOSkill::SUPERIOR_STRIKE, ULVOSkill::BULLS_EYE,
                                                            ULVOSkill::MAKE_IT_RAIN, ULVOSkill::WAR_CRY,
                                                            ULVOSkill::DOPPELGANGER};

GameManager* Game() {
    GameManager* game = GameManager::Instance();
    return game && game->playerHero && game->playerData ? game : nullptr;
}

int32_t SkillLevel(ULVOSkill skill) {
    const SkillManager* skills = SkillManager::Instance();
    return skills ? skills->Level(skill) : 0;
}

// A learned skill whose button takes a click: not running, not cooling down.
bool Ready(ULVOSkill skill) {
    if (SkillLevel(skill) == 0) return false;
    const Button* button = PlayerMove{PlayerMove::Kind::Fire, skill}.FindButton();
    const SkillManager* skills = SkillManager::Instance();
    return button && button->interactable && skills && !skills->Running(skill);
}

double Pow(double base, int32_t exponent) { return std::pow(base, static_cast<double>(exponent)); }

// log10 of the damage per second a skill adds on average over its running time and cool-down, one
// level up from its current level.
double LogSkillGain(ULVOSkill skill, const Hero& hero, double logTapDps, double logHeroDps) {
    const int32_t level = SkillLevel(skill);
    const double cycle = SkillManager::Duration(skill) + SkillManager::Cooldown(skill);
    const double share = SkillManager::Duration(skill) / cycle;
    const double logTap = Log10(hero.damage);
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE:
            return logTap + std::log10((level == 0 ? 3.5 : SkillManager::SUPERIOR_STRIKE_LEVEL_STEP) / cycle);
        case ULVOSkill::BULLS_EYE:
            return logTapDps + std::log10(Pow(1.25, level + 1) - Pow(1.25, level)) + std::log10(share);
        case ULVOSkill::MAKE_IT_RAIN:
            return LogSum(logTapDps, logHeroDps) + std::log10(Pow(1.3, level + 1) - Pow(1.3, level)) +
                   std::log10(share);
        case ULVOSkill::WAR_CRY:
            return logHeroDps + std::log10(Pow(1.6, level + 1) - Pow(1.6, level)) + std::log10(share);
        case ULVOSkill::DOPPELGANGER:
            return logTap + std::log10(1 / SkillManager::DOPPELGANGER_ATTACK_INTERVAL) +
                   std::log10(level == 0 ? 1.4 : Pow(1.4, level + 1) - Pow(1.4, level)) + std::log10(share);
        default: return NO_GAIN;
    }
}

std::vector<Offer> SkillOffers(const Hero& hero, double logTapDps, double logHeroDps) {
    std::vector<Offer> offers;
    for (ULVOSkill skill : SKILLS) {
        const double gain = LogSkillGain(skill, hero, logTapDps, logHeroDps) + std::log10(SKILL_WEIGHT);
        if (auto o = Priced({PlayerMove::Kind::Skill, skill}, gain)) offers.push_back(std::move(*o));
    }
    return offers;
}

// The damage per second while the ready skills run, on the main hero's and the heroes' damage.
double LogFightDps(const Hero& hero, double tapsPerSecond, bool withSkills) {
    double logTap = LogTapDps(hero, tapsPerSecond);
    double logHeroes = LogHeroDps(true);
    if (!withSkills) return LogSum(logTap, logHeroes);
    if (Ready(ULVOSkill::BULLS_EYE)) logTap += std::log10(Pow(1.25, SkillLevel(ULVOSkill::BULLS_EYE)));
    if (Ready(ULVOSkill::WAR_CRY)) logHeroes += std::log10(Pow(1.6, SkillLevel(ULVOSkill::WAR_CRY)));
    double logDps = LogSum(logTap, logHeroes);
    const double logDamage = Log10(hero.damage);
    // The shadow strikes ten times a second for 25 of the boss's 30 seconds; the strike lands once.
    if (Ready(ULVOSkill::DOPPELGANGER))
        logDps = LogSum(
            logDps, logDamage + std::log10(10.0 * 25 / 30) + std::log10(Pow(1.4, SkillLevel(ULVOSkill::DOPPELGANGER))));
    if (Ready(ULVOSkill::SUPERIOR_STRIKE))
        logDps = LogSum(logDps, logDamage + std::log10((3 + 0.5 * SkillLevel(ULVOSkill::SUPERIOR_STRIKE)) / 30));
    return logDps;
}

// Critical damage pays in steps (a critical tap deals whole multiples of a tap): a critical level
// is worth the next step's gain over the price of the levels up to it.
Offer CriticalStep(const Hero& hero, double tapsPerSecond, Offer offer) {
    const Generator* generator = UlvoPage::FindGenerator("HeroCritical");
    if (!generator) return offer;
    const double now = CritFactor(hero.critChance, hero.critDmgMultiplier);
    BigInteger price = offer.price;
    for (int32_t level = hero.criticalMastery + 1; level < hero.criticalMastery + CRITICAL_LOOKAHEAD; ++level) {
        const double then = CritFactor(hero.critChance, GameFormulas::GetHeroCritDamageMultiplier(level));
        if (then > now) {
            const double logGain = LogTapDps(hero, tapsPerSecond) - std::log10(now) + std::log10(then - now);
            // The price of one level, weighed as the share it pays of the whole step.
            offer.logGain = logGain + Log10(offer.price) - Log10(price);
            return offer;
        }
        price += GameFormulas::GetUpgradeCost(level, *generator, 1);
    }
    return offer;
}

double Seconds(const BigInteger& health, double logDps) {
    if (logDps == NO_GAIN) return INFINITE;
    return std::pow(10.0, std::min(Log10(health) - logDps, 300.0));
}

BigInteger Diamonds() {
    const GameManager* game = Game();
    const std::optional<BigInteger> diamonds = game ? BigInteger::TryParse(game->playerData->diamond) : std::nullopt;
    return diamonds.value_or(BigInteger(0));
}

}  // namespace

// ---- 1. what it sees ----------------------------------------------------------------------------

double GoodPlayer::SecondsToBeat(const BigInteger& health, bool withSkills) const {
    const GameManager* game = Game();
    if (!game) return INFINITE;
    return Seconds(health, LogFightDps(*game->playerHero, habits_.tapsPerSecond, withSkills));
}

double GoodPlayer::SecondsUntilReady(const BigInteger& bossHealth) const {
    const GameManager* game = Game();
    const Generator* slash = UlvoPage::FindGenerator("Hero");
    if (!game || !slash) return INFINITE;
    const double logIncome = LogIncome();
    if (logIncome == NO_GAIN) return INFINITE;
    // The slash levels that make the fight winnable, and the gold they cost beyond what it holds.
    Hero hero = *game->playerHero;
    BigInteger cost = 0;
    for (int32_t i = 0; i < LEVELS_AHEAD; ++i) {
        if (Seconds(bossHealth, LogFightDps(hero, habits_.tapsPerSecond, true)) <= BOSS_SECONDS * BOSS_MARGIN) {
            const BigInteger missing = cost - Gold();
            if (missing.Sign() <= 0) return 0;
            return std::pow(10.0, Log10(missing) - logIncome);
        }
        cost += GameFormulas::GetUpgradeCost(hero.slashMastery, *slash, 1);
        hero.slashMastery += 1;
        hero.damage = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery);
    }
    return INFINITE;
}

void GoodPlayer::Note(double now) {
    const GameManager* game = Game();
    if (!game) return;
    Run& run = runs_.back();
    if (run.reached.emplace(game->level, now).second) dungeonSeconds_ = 0;
    if (game->onDungeon) dungeonSeconds_ += now - lastNote_;
    lastNote_ = now;
    const BigInteger gold = Gold();
    if (gold > lastGold_) earned_ += gold - lastGold_;
    lastGold_ = gold;
    income_.emplace_back(now, earned_);
    while (income_.size() > 2 && now - income_[1].first >= INCOME_WINDOW) income_.erase(income_.begin());
}

bool GoodPlayer::CoveredByModal() const {
    if (HouseAdvert::FullScreenShown()) return true;
    UIManager* ui = UIManager::Instance();
    if (!ui) return true;
    if (const GachaResult* result = ui->gachaResult.Get(); result && result->gameObject()->activeInHierarchy())
        return true;
    const InGameUI_Bottom* menu = ui->gameMenu.Get();
    const MainModalWindow* modal = menu ? menu->mainModalWindow.Get() : nullptr;
    return modal && modal->gameObject()->activeInHierarchy();
}

// ---- 2. spending ---------------------------------------------------------------------------------

std::optional<PlayerMove> GoodPlayer::ArtifactPurchase() const {
    const ArtifactManager* manager = ArtifactManager::Instance();
    if (!manager) return std::nullopt;
    const BigInteger points = Ledger::PrestigePoints();
    std::optional<Offer> roll = Priced({PlayerMove::Kind::Artifact});
    if (roll && (manager->OwnsEveryArtifact() || roll->price > points)) roll.reset();
    // The level that adds the most damage per point, its effects weighed by what they multiply.
    const Offer* best = nullptr;
    double bestValue = -INFINITE;
    std::vector<Offer> levels;
    for (const ActiveArtifact& owned : manager->activeArtifacts)
        if (auto o = Priced(
                {PlayerMove::Kind::ArtifactLevel, ULVOSkill::NULL_, owned.id, HeroRarity::Normal, owned.artifactRank}))
            levels.push_back(std::move(*o));
    for (const Offer& level : levels) {
        const ActiveArtifact* owned = nullptr;
        for (const ActiveArtifact& a : manager->activeArtifacts)
            if (a.id == level.move.id && a.artifactRank == level.move.rank) owned = &a;
        if (!owned || level.price > points || level.price.Sign() <= 0) continue;
        double gain = 0;
        for (size_t i = 0; i < owned->artifactEffects.size() && i < owned->effectsAmount.size(); ++i) {
            const double amount = owned->effectsAmount[i] / 100.0;
            switch (owned->artifactEffects[i]) {
                case ArtifactEffect::ALL_DAMAGE: gain += amount / manager->allDmgMultiplier; break;
                case ArtifactEffect::TAP_DAMAGE: gain += tapShare_ * amount / manager->tapDmgMultiplier; break;
                case ArtifactEffect::HERO_DAMAGE: gain += (1 - tapShare_) * amount / manager->heroDmgMultiplier; break;
                case ArtifactEffect::GOLD: gain += 0.7 * amount / manager->goldMultiplier; break;
                case ArtifactEffect::CRITICAL_DAMAGE:
                    gain += 0.3 * tapShare_ * amount / manager->critDmgMultiplier;
                    break;
                case ArtifactEffect::CRITICAL_CHANCE: gain += tapShare_ * owned->effectsAmount[i] / 100.0; break;
            }
        }
        const double value = std::log1p(gain) - Log10(level.price);
        if (!best || value > bestValue) best = &level, bestValue = value;
    }
    // A new artifact brings an effect the player lacks: worth a roll while it costs little more
    // than a level.
    if (roll && (!best || roll->price <= best->price * BigInteger(3))) return roll->move;
    if (best) return best->move;
    return std::nullopt;
}

std::optional<PlayerMove> GoodPlayer::DungeonToEnter(double now) const {
    const GameManager* game = Game();
    UIManager* ui = UIManager::Instance();
    if (!game || !ui || game->onDungeon || game->bossSession != BossSession::AUTO) return std::nullopt;
    // Right after a stage is won, so that the dungeon does not hold a stage that was hard already.
    const auto reached = runs_.back().reached.find(game->level);
    if (reached == runs_.back().reached.end() || now - reached->second > DUNGEON_AFTER_SECONDS) return std::nullopt;
    const double monsterSeconds = SecondsToBeat(GameFormulas::GetEnemyHealth(game->level, false), false);
    std::optional<PlayerMove> choice;
    for (const Handle<DungeonCard_Dungeon>& handle : ui->dungeonCardList) {
        const DungeonCard_Dungeon* card = handle.Get();
        if (!card || card->dailyEntry <= 0 || game->level < card->levelRequired) continue;
        const int32_t kills = DungeonManager::KillsRequired(card->difficulty);
        const BigInteger bossHealth = GameFormulas::GetEnemyHealth(card->levelRequired + kills / 2, true) * 2;
        // It wins the boss with time to spare, and the whole dungeon takes little time: a kill is the
        // fight and the second before the next monster.
        const double bossSeconds = SecondsToBeat(bossHealth, true);
        if (bossSeconds > GameManager::DUNGEON_BOSS_TIME * 0.6 ||
            kills * (monsterSeconds + 1.1) + bossSeconds > DUNGEON_SECONDS)
            continue;
        choice = PlayerMove{PlayerMove::Kind::Dungeon, ULVOSkill::NULL_, card->dungeonId};
    }
    return choice;
}

std::optional<PlayerMove> GoodPlayer::ChestToBuy() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) return std::nullopt;
    const BigInteger diamonds = Diamonds();
    std::optional<PlayerMove> choice;
    int32_t dearest = 0;
    for (const Handle<ShopItemCard_Shop>& handle : ui->itemShopCardList)
        if (const ShopItemCard_Shop* card = handle.Get();
            card && card->item().withDiamond && card->cost > dearest && BigInteger(card->cost) <= diamonds)
            choice = PlayerMove{PlayerMove::Kind::Chest, ULVOSkill::NULL_, card->id}, dearest = card->cost;
    return choice;
}

std::optional<PlayerMove> GoodPlayer::GoldPurchase(double now) const {
    const GameManager* game = Game();
    if (!game) return std::nullopt;
    const Hero& hero = *game->playerHero;
    const std::vector<Offer> heroes = HeroOffers(true);
    if (auto summon = FreeSummon(heroes)) return summon;
    std::vector<Offer> offers = MainHeroOffers(hero, habits_.tapsPerSecond);
    for (Offer& o : offers)
        if (o.move.kind == PlayerMove::Kind::Critical) o = CriticalStep(hero, habits_.tapsPerSecond, std::move(o));
    offers.insert(offers.end(), heroes.begin(), heroes.end());
    const std::vector<Offer> skills = SkillOffers(hero, LogTapDps(hero, habits_.tapsPerSecond), LogHeroDps(true));
    offers.insert(offers.end(), skills.begin(), skills.end());
    // It saves up only for what its income pays within SAVING_SECONDS.
    const double logReach = LogSum(Log10(Gold()), LogIncome() + std::log10(SAVING_SECONDS));
    std::erase_if(offers, [&](const Offer& o) { return o.price.Sign() > 0 && Log10(o.price) > logReach; });
    if (std::optional<PlayerMove> best = BestValue(offers)) return best;
    // Having bought nothing for a while, it takes the best of what the gold covers now.
    if (now - lastPurchase_ < IDLE_SECONDS) return std::nullopt;
    std::erase_if(offers, [](const Offer& o) { return !Affordable(o); });
    return BestValue(offers);
}

double GoodPlayer::LogIncome() const {
    if (income_.size() < 2) return NO_GAIN;
    const double seconds = income_.back().first - income_.front().first;
    const BigInteger earned = income_.back().second - income_.front().second;
    return seconds > 0 ? Log10(earned) - std::log10(seconds) : NO_GAIN;
}

// ---- 3. the fight ---------------------------------------------------------------------------------

void GoodPlayer::FireSkills(const MakeMove& make) const {
    const GameManager* game = Game();
    if (!game) return;
    const Enemy* enemy = game->FightingEnemy();
    const bool bossFight = game->bossStart && enemy;
    // A fight the player would not win comfortably on its own damage asks for every damage skill.
    const bool needsHelp = bossFight && SecondsToBeat(enemy->health, false) > game->bossTime * 0.7;
    for (ULVOSkill skill : SKILLS) {
        if (!Ready(skill)) continue;
        bool fire = false;
        switch (skill) {
            case ULVOSkill::MAKE_IT_RAIN: fire = true; break;
            case ULVOSkill::SUPERIOR_STRIKE: fire = bossFight || game->bossSession == BossSession::WAIT; break;
            default: fire = needsHelp; break;
        }
        if (fire) make({PlayerMove::Kind::Fire, skill});
    }
}

void GoodPlayer::CallBoss(double now, const MakeMove& make) {
    const GameManager* game = Game();
    if (!game || game->bossSession != BossSession::WAIT || game->onDungeon) {
        waitingSince_.reset();
        return;
    }
    if (!waitingSince_) waitingSince_ = now;
    const bool ready =
        SecondsToBeat(GameFormulas::GetEnemyHealth(game->level, true), true) <= BOSS_SECONDS * BOSS_MARGIN;
    if (!ready && now - *waitingSince_ < BOSS_PATIENCE_SECONDS) return;
    if (make({PlayerMove::Kind::Boss})) waitingSince_.reset();
}

// ---- 4. prestige ------------------------------------------------------------------------------------

bool GoodPlayer::ShouldPrestige(double now) const {
    const GameManager* game = Game();
    if (!game || game->level < UlvoPage::PRESTIGE_LEVEL || game->onDungeon || game->bossStart) return false;
    const Run& run = runs_.back();
    const auto reached = run.reached.find(game->level);
    if (reached == run.reached.end()) return false;
    // The time the stage has held the player, dungeons left out.
    const double stuck = now - reached->second - dungeonSeconds_;
    if (stuck < MIN_STUCK_SECONDS) return false;
    if (now - reached->second >= MAX_HOLD_SECONDS) return true;
    // This stage's time so far and what it still needs, against the stages just before it: a run
    // that slows down this sharply is climbed faster anew, with the points it pays.
    const BigInteger bossHealth = GameFormulas::GetEnemyHealth(game->level, true);
    const double toGo =
        SecondsToBeat(bossHealth, true) <= BOSS_SECONDS * BOSS_MARGIN ? 0 : SecondsUntilReady(bossHealth);
    const double expected = stuck + toGo;
    if (expected > PRESTIGE_PATIENCE * std::max(TypicalStageSeconds(run, game->level), 10.0)) return true;
    // A new run comes back here in about the share CLIMB_SHARE of this run's climb; prestige when this
    // run would take longer than that for the next HORIZON_STAGES stages at its present pace.
    return expected * HORIZON_STAGES > CLIMB_SHARE * (reached->second - run.start);
}

double GoodPlayer::TypicalStageSeconds(const Run& run, int32_t stage) {
    std::vector<double> recent;
    for (int32_t s = std::max(2, stage - RECENT_STAGES); s < stage; ++s) {
        const auto from = run.reached.find(s), to = run.reached.find(s + 1);
        if (from != run.reached.end() && to != run.reached.end()) recent.push_back(to->second - from->second);
    }
    if (recent.empty()) return 0;
    std::nth_element(recent.begin(), recent.begin() + static_cast<long>(recent.size() / 2), recent.end());
    return recent[recent.size() / 2];
}

// ---- 5. the round -------------------------------------------------------------------------------------

void GoodPlayer::Play(double now, const MakeMove& make) {
    Note(now);
    make({PlayerMove::Kind::CloseAdvert});
    if (CoveredByModal()) return;
    if (SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud(); offers && !offers->ShownReward().empty()) {
        make({PlayerMove::Kind::Offer});
        return;
    }
    if (ShouldPrestige(now)) {
        const GameManager* game = Game();
        const double tap = LogTapDps(*game->playerHero, habits_.tapsPerSecond), heroes = LogHeroDps(true);
        const double share = heroes == NO_GAIN ? 1.0 : 1.0 / (1.0 + std::pow(10.0, heroes - tap));
        if (make({PlayerMove::Kind::Prestige})) {
            tapShare_ = share;
            runs_.push_back(Run{now, {{1, now}}});
            income_.clear();
            lastGold_ = Gold();
            // The points are spent at once, before the new run's first tap.
            if (CoveredByModal()) return;
        }
    }
    // Spends while the moves go through; a bounded number per round, so that free levels cannot
    // stall a frame.
    for (int i = 0; i < 200; ++i) {
        std::optional<PlayerMove> move = ArtifactPurchase();
        if (!move) {
            const GameManager* game = Game();
            for (const Handle<BarrackCard_Hero>& card : UIManager::Instance()->barrackCardList)
                if (const BarrackCard_Hero* c = card.Get(); c && !move) {
                    const PlayerMove evolve{PlayerMove::Kind::Evolve, ULVOSkill::NULL_, c->id, c->rarity};
                    const Button* button = evolve.FindButton();
                    if (button && button->interactable && button->gameObject()->activeSelf()) move = evolve;
                }
            if (!move) move = DungeonToEnter(now);
            if (!move) move = ChestToBuy();
            if (!move && game) move = GoldPurchase(now);
        }
        if (!move || !make(*move)) break;
        if (IsPurchase(move->kind)) lastPurchase_ = now;
        // A chest waits for the server's draw, a dungeon for its first monster.
        if (move->kind == PlayerMove::Kind::Chest || move->kind == PlayerMove::Kind::Dungeon) break;
    }
    lastGold_ = Gold();
    FireSkills(make);
    CallBoss(now, make);
}

}  // namespace ulvo::tool
