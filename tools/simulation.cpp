#include "simulation.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "app/app_settings.h"
#include "app/game_app.h"
#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "battle/ulvo_page.h"
#include "persistence/ledger.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/app_paths.h"
#include "platform/ui/button.h"
#include "progression/resource_manager.h"
#include "ui/ui_manager.h"

namespace ulvo::tool {
namespace {

// Where the player taps: the monster, in reference coordinates.
constexpr int TAP_X = 540, TAP_Y = 1000;
// Seconds between two rounds of shopping.
constexpr double SHOPPING_SECONDS = 0.5;
// Purchases in one round at most, so that a run of free levels cannot stall a frame.
constexpr int MAX_PURCHASES_PER_ROUND = 200;
// A stage that players aim for first: prestige opens there.
constexpr int32_t MILESTONE_STAGE = UlvoPage::PRESTIGE_LEVEL;

BigInteger HeroDamageDealt() {
    BigInteger total = 0;
    if (ResourceManager* registry = ResourceManager::Instance())
        for (const Handle<HeroActor>& hero : registry->activeVarnHeroList)
            if (const HeroActor* h = hero.Get()) total += h->damageDealt;
    return total;
}

// A private data folder for one run, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        static int runs = 0;
        path_ = std::filesystem::temp_directory_path() / fmt::format("ulvo-simulate-{}-{}", ::getpid(), ++runs);
        std::filesystem::remove_all(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        AppPaths::SetDataDirOverride({});
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The table's name for a move: a hero by its name, the rest as the move says.
std::string Label(const PlayerMove& move) {
    if (move.kind != PlayerMove::Kind::Hero) return move.Text();
    const ResourceManager* registry = ResourceManager::Instance();
    const VARNHero* hero = registry ? registry->GetRawVARNHero(move.heroId, move.rarity) : nullptr;
    return hero ? hero->heroName : move.Text();
}

// The player's taps: its rate from the start time to the end of the run.
std::string TapScript(const SimOptions& options) {
    std::string script;
    const double end = options.minutes * 60;
    if (options.habits.tapsPerSecond <= 0) return script;
    for (long k = 0;; ++k) {
        const double t = options.startSeconds + static_cast<double>(k) / options.habits.tapsPerSecond;
        if (t >= end) break;
        script += fmt::format("at {} tap {} {}\n", t, TAP_X, TAP_Y);
    }
    return script;
}

// Taps, shops on its strategy's advice, fires skills and takes notes, as a player at a steady
// pace would.
class SimPlayer final : public HeadlessPlayer {
public:
    explicit SimPlayer(SimRun& run) : run_(run), options_(run.options) {}

    std::string Script() const override { return TapScript(options_); }

    void BeforeFrame(double now) override {
        // What the previous frame left is what a dump at its time would show.
        if (havePrevious_) Observe(previous_);
        havePrevious_ = true;
        previous_ = now;
        if (now + 1e-9 < options_.startSeconds || now + 1e-9 < nextShopping_) return;
        nextShopping_ = now + SHOPPING_SECONDS;
        UIManager* ui = UIManager::Instance();
        if (!ui || !ui->OnInit()) return;
        Shop(now);
        if (options_.habits.skills) FireSkills(now);
        CallBoss(now);
    }

private:
    void Observe(double time) {
        GameManager* game = GameManager::Instance();
        if (!game || !game->playerHero || !game->playerData) return;
        if (!run_.stage25 && game->level >= MILESTONE_STAGE) run_.stage25 = time;
        if (time + 1e-9 >= nextSample_) {
            run_.samples.push_back(Sample(*game, time));
            nextSample_ += SimRun::SAMPLE_SECONDS;
        }
        if (time + 1e-9 >= nextMinute_) {
            SimSample row = Sample(*game, time);
            row.mostBought = MostBought();
            run_.minutes.push_back(std::move(row));
            boughtThisMinute_.clear();
            nextMinute_ += 60;
        }
    }

    SimSample Sample(const GameManager& game, double time) {
        SimSample s;
        s.time = time;
        s.stage = game.level;
        s.gold = UlvoPage::CurrentMoney();
        s.tapDamage = game.playerHero->damage;
        s.prestigePoints = Ledger::PrestigePoints();
        // Damage per second over the last minute of samples (fewer at the start).
        const BigInteger dealt = HeroDamageDealt();
        dealtHistory_.push_back({time, dealt});
        while (dealtHistory_.size() > 1 && time - dealtHistory_[1].first >= 60 - 1e-9)
            dealtHistory_.erase(dealtHistory_.begin());
        const auto& [since, dealtThen] = dealtHistory_.front();
        const auto window = static_cast<int64_t>(std::llround(time - since));
        s.heroDps = window > 0 ? (dealt - dealtThen) / BigInteger(window) : BigInteger(0);
        return s;
    }

    std::string MostBought() const {
        std::string most;
        int count = 0;
        for (const auto& [label, n] : boughtThisMinute_)
            if (n > count) most = label, count = n;
        return most;
    }

    // Buys what the strategy asks for while the moves go through.
    void Shop(double now) {
        for (int i = 0; i < MAX_PURCHASES_PER_ROUND; ++i) {
            const std::optional<PlayerMove> move = NextPurchase(options_.strategy, options_.habits);
            if (!move || !Changes(*move, now)) return;
            if (move->kind == PlayerMove::Kind::Prestige) {
                if (!run_.firstPrestige) run_.firstPrestige = now;
                return;  // the run starts over; the next round shops in it
            }
            if (!run_.firstUpgrade) run_.firstUpgrade = now;
            ++boughtThisMinute_[Label(*move)];
        }
    }

    void FireSkills(double now) {
        SkillManager* skills = SkillManager::Instance();
        if (!skills) return;
        for (int i = 0; i < ULVO_SKILL_COUNT; ++i) {
            const PlayerMove fire{PlayerMove::Kind::Fire, static_cast<ULVOSkill>(i)};
            if (skills->Level(fire.skill) == 0 || skills->Running(fire.skill)) continue;
            if (fire.Make()) run_.moves.push_back({now, fire.Text()});
        }
    }

    // After a boss escaped, the player calls it again once ready for it.
    void CallBoss(double now) {
        GameManager* game = GameManager::Instance();
        if (!game || game->bossSession != BossSession::WAIT) {
            waitingSince_.reset();
            return;
        }
        if (!waitingSince_) waitingSince_ = now;
        if (!ReadyForBoss(options_.habits, now - *waitingSince_)) return;
        const PlayerMove boss{PlayerMove::Kind::Boss};
        if (boss.Make()) {
            run_.moves.push_back({now, boss.Text()});
            waitingSince_.reset();
        }
    }

    // Makes the move and notes it when it changed the game: gold or points spent, a level bought.
    bool Changes(const PlayerMove& move, double now) {
        const std::string before = Fingerprint();
        if (!move.Make() || Fingerprint() == before) return false;
        run_.moves.push_back({now, move.Text()});
        return true;
    }

    static std::string Fingerprint() {
        std::string key = UlvoPage::CurrentMoney().ToString() + "/" + Ledger::PrestigePoints().ToString();
        if (GameManager* game = GameManager::Instance()) {
            key += fmt::format("/{}", game->level);
            if (const auto& hero = game->playerHero)
                key += fmt::format("/{}/{}/{}", hero->slashMastery, hero->criticalMastery, hero->luckMastery);
        }
        if (ResourceManager* registry = ResourceManager::Instance())
            for (const Handle<HeroActor>& hero : registry->activeVarnHeroList)
                if (const HeroActor* h = hero.Get()) key += fmt::format("/{}", h->level);
        if (SkillManager* skills = SkillManager::Instance())
            for (int i = 0; i < ULVO_SKILL_COUNT; ++i)
                key += fmt::format("/{}", skills->Level(static_cast<ULVOSkill>(i)));
        return key;
    }

    SimRun& run_;
    const SimOptions& options_;
    bool havePrevious_ = false;
    double previous_ = 0;
    double nextShopping_ = 0;
    double nextSample_ = SimRun::SAMPLE_SECONDS;
    double nextMinute_ = 60;
    std::map<std::string, int> boughtThisMinute_;
    std::optional<double> waitingSince_;  // when the boss escaped, while the player waits to call it
    std::vector<std::pair<double, BigInteger>> dealtHistory_;
};

}  // namespace

SimRun Simulate(const SimOptions& options, const ToolContext& context) {
    SimRun run;
    run.options = options;
    const ScratchFolder data;
    // The same start-up as `ulvo --headless`, from the same flags.
    std::vector<std::string> args = {context.argv0, "--headless", "--seconds",
                                     // One frame more, so that the player sees the last one.
                                     fmt::format("{}", options.minutes * 60 + 2.0 / 60), "--seed",
                                     std::to_string(options.seed), "--data-dir", data.path().string()};
    if (!context.assets.empty()) args.insert(args.end(), {"--assets", context.assets});
    // Past the first-launch screens as the scripted runs are.
    for (std::string_view flags = HEADLESS_PLAYER_FLAGS; !flags.empty();) {
        const size_t end = std::min(flags.find(' '), flags.size());
        if (end > 0) args.emplace_back(flags.substr(0, end));
        flags.remove_prefix(std::min(end + 1, flags.size()));
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    AppSettings settings;
    if (const auto exitCode = settings.Parse(static_cast<int>(argv.size()), argv.data()))
        throw ToolError("the game refused its settings");
    SimPlayer player(run);
    const auto started = std::chrono::steady_clock::now();
    run.exitCode = GameApp::Run(settings, &player);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (run.exitCode != 0) throw ToolError(fmt::format("the game stopped with exit code {}", run.exitCode));
    return run;
}

std::string ReplayScript(const SimRun& run) {
    // The taps first: a move at the same time comes after them, as the player made it.
    std::string script = TapScript(run.options);
    std::string moves;
    for (const SimMove& m : run.moves) moves += fmt::format("at {} debug move {}\n", m.time, m.move);
    return script + moves;
}

}  // namespace ulvo::tool
