#include "ui/player_move.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "battle/mastery_ulvo.h"
#include "battle/skill_button.h"
#include "battle/skill_page.h"
#include "battle/skills_ulvo.h"
#include "battle/ulvo_page.h"
#include "battle/upgrade_skill_button.h"
#include "platform/core/debug_commands.h"
#include "platform/ui/button.h"
#include "ui/artifact_page.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/prestige_modal.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {
namespace {

struct KindName {
    PlayerMove::Kind kind;
    std::string_view name;
};
constexpr KindName KIND_NAMES[] = {
    {PlayerMove::Kind::Slash, "slash"},       {PlayerMove::Kind::Critical, "critical"},
    {PlayerMove::Kind::Luck, "luck"},         {PlayerMove::Kind::Skill, "skill"},
    {PlayerMove::Kind::Hero, "hero"},         {PlayerMove::Kind::Artifact, "artifact"},
    {PlayerMove::Kind::Prestige, "prestige"}, {PlayerMove::Kind::Fire, "fire"},
    {PlayerMove::Kind::Boss, "boss"},
};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

InGameUI_Bottom* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->OnInit() ? ui->gameMenu.Get() : nullptr;
}

UlvoPage* MainHeroPage() {
    InGameUI_Bottom* menu = Menu();
    return menu ? menu->ulvoPage.Get() : nullptr;
}

Mastery_Ulvo* MasteryRows() {
    UlvoPage* page = MainHeroPage();
    return page ? page->GetMasteryPage() : nullptr;
}

UpgradeSkill_Button* SkillRow(ULVOSkill skill) {
    UlvoPage* page = MainHeroPage();
    Skills_Ulvo* rows = page ? page->GetSkillSide() : nullptr;
    if (!rows) return nullptr;
    for (const Handle<UpgradeSkill_Button>& row : rows->skillButtons)
        if (UpgradeSkill_Button* r = row.Get(); r && r->skillType == skill) return r;
    return nullptr;
}

Skill_Button* SkillBarButton(ULVOSkill skill) {
    InGameUI_Bottom* menu = Menu();
    SkillPage* bar = menu ? menu->skillPage.Get() : nullptr;
    if (!bar) return nullptr;
    for (const Handle<Skill_Button>& b : bar->skillButtons)
        if (Skill_Button* button = b.Get(); button && button->skillType == skill) return button;
    return nullptr;
}

UnlockedCard_Hero* HeroCard(int32_t id, HeroRarity rarity) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->OnInit()) return nullptr;
    for (const Handle<UnlockedCard_Hero>& card : ui->varnHeroCardList)
        if (UnlockedCard_Hero* c = card.Get(); c && c->Shows(id, rarity)) return c;
    return nullptr;
}

ArtifactPage* Artifacts() {
    InGameUI_Bottom* menu = Menu();
    return menu ? menu->artifactPage.Get() : nullptr;
}

// A click on the button, whether its page is shown or not. A purchase button looks disabled only
// while its page last saw too little gold; a player opens the page first, where the look follows
// the gold, and the handler itself refuses what the gold does not cover. The skill bar's buttons
// stay unclickable while a skill is locked or cooling down.
bool Press(Button* button, bool whenDisabled) {
    if (!button || (!button->interactable && !whenDisabled)) return false;
    button->onClick.Invoke();
    return true;
}

std::string RunMove(const DebugCommands::Args& args) {
    std::string text;
    for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
    const std::optional<PlayerMove> move = PlayerMove::Parse(text);
    if (!move) return fmt::format("no move \"{}\"", text);
    if (!Menu()) return "the game has not finished starting";
    if (!move->Make()) return fmt::format("the game shows no button for \"{}\" that takes a click now", text);
    return {};
}

}  // namespace

std::string PlayerMove::Text() const {
    std::string_view name;
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind) name = k.name;
    switch (kind) {
        case Kind::Skill:
        case Kind::Fire: return fmt::format("{} {}", name, ToString(skill));
        case Kind::Hero: return fmt::format("{} {} {}", name, heroId, ToString(rarity));
        default: return std::string(name);
    }
}

std::optional<PlayerMove> PlayerMove::Parse(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) return std::nullopt;
    PlayerMove move;
    bool known = false;
    for (const KindName& k : KIND_NAMES)
        if (k.name == words[0]) move.kind = k.kind, known = true;
    if (!known) return std::nullopt;
    switch (move.kind) {
        case Kind::Skill:
        case Kind::Fire: {
            const std::optional<ULVOSkill> skill = words.size() == 2 ? ParseEnum<ULVOSkill>(words[1]) : std::nullopt;
            if (!skill || *skill == ULVOSkill::NULL_) return std::nullopt;
            move.skill = *skill;
            return move;
        }
        case Kind::Hero: {
            if (words.size() != 3) return std::nullopt;
            const auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), move.heroId);
            const std::optional<HeroRarity> rarity = ParseEnum<HeroRarity>(words[2]);
            if (ec != std::errc() || end != words[1].data() + words[1].size() || !rarity) return std::nullopt;
            move.rarity = *rarity;
            return move;
        }
        default: return words.size() == 1 ? std::optional(move) : std::nullopt;
    }
}

Button* PlayerMove::FindButton() const {
    switch (kind) {
        case Kind::Slash: {
            UlvoPage* page = MainHeroPage();
            return page ? page->damageUpgrade.Get() : nullptr;
        }
        case Kind::Critical:
        case Kind::Luck: {
            Mastery_Ulvo* rows = MasteryRows();
            if (!rows) return nullptr;
            return (kind == Kind::Critical ? rows->criticalUpgrade : rows->luckUpgrade).Get();
        }
        case Kind::Skill: {
            UpgradeSkill_Button* row = SkillRow(skill);
            return row ? row->upgradeBtn.Get() : nullptr;
        }
        case Kind::Hero: {
            UnlockedCard_Hero* card = HeroCard(heroId, rarity);
            return card ? card->upgradeBtn.Get() : nullptr;
        }
        case Kind::Artifact: {
            ArtifactPage* page = Artifacts();
            return page ? page->rollArtifactBtn.Get() : nullptr;
        }
        case Kind::Prestige: {
            UlvoPage* page = MainHeroPage();
            return page ? page->prestigeBtn.Get() : nullptr;
        }
        case Kind::Fire: {
            Skill_Button* button = SkillBarButton(skill);
            return button ? button->skillBtn.Get() : nullptr;
        }
        case Kind::Boss: {
            UIManager* ui = UIManager::Instance();
            InGameUI_Top* hud = ui && ui->OnInit() ? ui->uiGame.Get() : nullptr;
            return hud ? hud->challengeBoss.Get() : nullptr;
        }
    }
    return nullptr;
}

std::optional<BigInteger> PlayerMove::Price() const {
    switch (kind) {
        case Kind::Slash:
            if (UlvoPage* page = MainHeroPage()) return page->damageCost;
            break;
        case Kind::Critical:
        case Kind::Luck:
            if (Mastery_Ulvo* rows = MasteryRows()) return kind == Kind::Critical ? rows->criticalCost : rows->luckCost;
            break;
        case Kind::Skill:
            if (UpgradeSkill_Button* row = SkillRow(skill)) return row->upgradeCost;
            break;
        case Kind::Hero:
            if (UnlockedCard_Hero* card = HeroCard(heroId, rarity)) return card->upgradeCost;
            break;
        case Kind::Artifact:
            if (ArtifactPage* page = Artifacts()) return page->rollCost;
            break;
        default: break;
    }
    return std::nullopt;
}

bool PlayerMove::Make() const {
    Button* button = FindButton();
    // The boss button takes a click only while the HUD shows it, as its key does.
    if (kind == Kind::Boss && !(button && button->gameObject()->activeInHierarchy() && button->IsInteractable()))
        return false;
    if (!Press(button, kind != Kind::Fire && kind != Kind::Boss)) return false;
    if (kind != Kind::Prestige) return true;
    // The prestige button only opens the confirmation; the player then confirms it.
    InGameUI_Bottom* menu = Menu();
    Prestige_Modal* box = menu ? menu->prestigeBox.Get() : nullptr;
    return box && box->gameObject()->activeInHierarchy() && Press(box->confirmBtn.Get(), false);
}

void RegisterPlayerMoveDebugCommand() {
    DebugCommands::Register("move",
                            "move MOVE: presses the button of a player's move (slash, critical, luck, skill SKILL, "
                            "hero ID RARITY, artifact, prestige, fire SKILL, boss)",
                            RunMove);
}

}  // namespace ulvo
