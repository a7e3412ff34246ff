/*
 * Turns a line of text into a press of the game's own button. RunMove joins the words of the debug
 * command, Parse makes a PlayerMove of them, and Make finds the button with FindButton, checks its
 * state with Takes and invokes its onClick, so the button's own handler decides what happens.
 * Price finds the same rows and cards to read their costs, and Text writes a move back as words.
 * The lookups of menu, cards and HUD give null until the UI manager's OnInit is true, so a move
 * made too early fails.
 */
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
#include "platform/ads/advert_card.h"
#include "platform/core/debug_commands.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "progression/artifact_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/barrack_card_hero.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/prestige_modal.h"
#include "ui/shop_item_card_shop.h"
#include "ui/side_pop_up_in_game_top.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {
namespace {

struct KindName {
    PlayerMove::Kind kind;
    std::string_view name;
};
// Read in both directions: Text looks up the name of a kind, Parse the kind of a name. A kind
// without a row would print an empty name and could not be parsed. Names must not contain a space,
// since Parse splits the text at spaces; hence the hyphen in "artifact-level".
constexpr KindName KIND_NAMES[] = {
    {PlayerMove::Kind::Slash, "slash"},
    {PlayerMove::Kind::Critical, "critical"},
    {PlayerMove::Kind::Luck, "luck"},
    {PlayerMove::Kind::Skill, "skill"},
    {PlayerMove::Kind::Hero, "hero"},
    {PlayerMove::Kind::Artifact, "artifact"},
    {PlayerMove::Kind::Prestige, "prestige"},
    {PlayerMove::Kind::Fire, "fire"},
    {PlayerMove::Kind::Boss, "boss"},
    {PlayerMove::Kind::Evolve, "evolve"},
    {PlayerMove::Kind::ArtifactLevel, "artifact-level"},
    {PlayerMove::Kind::Dungeon, "dungeon"},
    {PlayerMove::Kind::Chest, "chest"},
    {PlayerMove::Kind::Offer, "offer"},
    {PlayerMove::Kind::CloseAdvert, "close-advert"},
};

// The words are views into the caller's characters and are valid only as long as those are. Runs
// of spaces count as one, so "hero  3 Rare " gives three words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no space after it; find then gives npos, and min turns that into the
        // end of the text.
        const size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// Null means that start-up has not finished or that no menu is set. RunMove uses this as its test
// for a game that is ready.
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

// Finds the row that upgrades a skill on the main hero page; SkillBarButton finds the button that
// fires it. Empty handles in the list are passed over.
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

// Id and rarity must both match, and the first such card is taken.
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

// The first card of a list that shows what matches says.
template <typename Card, typename Matches>
Card* FindCard(const std::vector<Handle<Card>>& cards, Matches matches) {
    for (const Handle<Card>& card : cards)
        if (Card* c = card.Get(); c && matches(*c)) return c;
    return nullptr;
}

ArtifactCard_Artifact* ArtifactCard(int32_t id, ArtifactClass rank) {
    UIManager* ui = UIManager::Instance();
    ArtifactManager* manager = ArtifactManager::Instance();
    // The cards are matched by name: id and rank find the owned artifact in the manager, and its
    // artifactName then finds the card. An artifact the player does not own therefore has no card
    // here, and the name a card shows must equal artifactName exactly.
    const ActiveArtifact* owned = manager ? manager->GetActiveArtifact(id, rank) : nullptr;
    if (!ui || !ui->OnInit() || !owned) return nullptr;
    return FindCard(ui->artifactCardList,
                    [&](const ArtifactCard_Artifact& c) { return c.ShownName() == owned->artifactName; });
}

ShopItemCard_Shop* ShopCard(int32_t id) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->OnInit()) return nullptr;
    return FindCard(ui->itemShopCardList, [&](const ShopItemCard_Shop& c) { return c.id == id; });
}

Button* ShownOfferButton() {
    SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud();
    if (!offers) return nullptr;
    // The order of this list decides when several offers are shown at once: free gacha, then
    // money, then diamonds.
    for (const Handle<Button>& b : {offers->popUpFreeGacha, offers->popUpFreeMoney, offers->popUpFreeDiamond})
        if (Button* button = b.Get(); button && button->gameObject()->activeInHierarchy()) return button;
    return nullptr;
}

// How a move's button must stand for the move to press it.
enum class Needs {
    Nothing,       // a purchase: its handler refuses what the currency does not cover
    Interactable,  // the skill bar: locked or cooling down refuses the click
    Offered,       // evolve, enter: the card offers it (shown on its card and interactable)
    OnScreen,      // boss, offer, advert close: shown on the screen and interactable
};

// Kinds not named here are clicked without a check of the button. A new kind whose handler does
// not refuse a bad click by itself needs its own case.
Needs NeedOf(PlayerMove::Kind kind) {
    using Kind = PlayerMove::Kind;
    switch (kind) {
        case Kind::Fire: return Needs::Interactable;
        case Kind::Evolve:
        case Kind::Dungeon: return Needs::Offered;
        case Kind::Boss:
        case Kind::Offer:
        case Kind::CloseAdvert: return Needs::OnScreen;
        default: return Needs::Nothing;
    }
}

bool Takes(const Button& button, Needs needs) {
    switch (needs) {
        case Needs::Nothing: return true;
        case Needs::Interactable: return button.interactable;
        // activeSelf looks at the button's own switch only, so an evolve button on a page that is
        // closed still counts as offered. OnScreen asks for activeInHierarchy, which also needs
        // the parents to be active.
        case Needs::Offered: return button.interactable && button.gameObject()->activeSelf();
        case Needs::OnScreen: return button.IsInteractable() && button.gameObject()->activeInHierarchy();
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

std::optional<int32_t> Number(std::string_view word) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be the number: "12" gives 12, while "12x" stops at the x and is
    // refused. An empty word, a leading plus and a value too large for int32_t are refused too; a
    // minus sign is accepted.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A move clicks its button whether its page is shown or not. A purchase button looks disabled only
// while its page last saw too little gold; a player opens the page first, where the look follows
// the gold, and the handler itself refuses what the gold does not cover.

std::string RunMove(const DebugCommands::Args& args) {
    // The command arrives already split, while Parse takes one text, so the words are joined again
    // with single spaces. The joined text also serves the error answers.
    std::string text;
    for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
    const std::optional<PlayerMove> move = PlayerMove::Parse(text);
    if (!move) return fmt::format("no move \"{}\"", text);
    // Tested after parsing, so a misspelt move is reported as such even while the game is
    // starting. Without this test an early move would get the answer about a missing button.
    if (!Menu()) return "the game has not finished starting";
    if (!move->Make()) return fmt::format("the game shows no button for \"{}\" that takes a click now", text);
    // An empty answer means that the move was made.
    return {};
}

}  // namespace

// Writes the words in the order in which Parse reads them: a Hero move with id 3 and rarity Rare
// becomes "hero 3 Rare". Kinds without arguments give their name alone.
std::string PlayerMove::Text() const {
    std::string_view name;
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind) name = k.name;
    switch (kind) {
        case Kind::Skill:
        case Kind::Fire: return fmt::format("{} {}", name, ToString(skill));
        case Kind::Hero:
        case Kind::Evolve: return fmt::format("{} {} {}", name, id, ToString(rarity));
        case Kind::ArtifactLevel: return fmt::format("{} {} {}", name, id, ToString(rank));
        case Kind::Dungeon:
        case Kind::Chest: return fmt::format("{} {}", name, id);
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
            // The word count is tested before words[1] is read, so a bare "skill" is refused
            // without reading past the end. NULL_ is refused even if its name parses, because it
            // stands for no skill.
            const std::optional<ULVOSkill> skill = words.size() == 2 ? ParseEnum<ULVOSkill>(words[1]) : std::nullopt;
            if (!skill || *skill == ULVOSkill::NULL_) return std::nullopt;
            move.skill = *skill;
            return move;
        }
        case Kind::Hero:
        case Kind::Evolve: {
            const std::optional<int32_t> id = words.size() == 3 ? Number(words[1]) : std::nullopt;
            // Each step depends on the one before: a wrong word count leaves id empty, and an
            // empty id leaves rarity empty. The single test of rarity below thus covers all three,
            // and *id can be read after it. "hero 3" fails at the count, "hero x Rare" at the
            // number.
            const std::optional<HeroRarity> rarity = id ? ParseEnum<HeroRarity>(words[2]) : std::nullopt;
            if (!rarity) return std::nullopt;
            move.id = *id, move.rarity = *rarity;
            return move;
        }
        case Kind::ArtifactLevel: {
            const std::optional<int32_t> id = words.size() == 3 ? Number(words[1]) : std::nullopt;
            const std::optional<ArtifactClass> rank = id ? ParseEnum<ArtifactClass>(words[2]) : std::nullopt;
            if (!rank) return std::nullopt;
            move.id = *id, move.rank = *rank;
            return move;
        }
        case Kind::Dungeon:
        case Kind::Chest: {
            const std::optional<int32_t> id = words.size() == 2 ? Number(words[1]) : std::nullopt;
            if (!id) return std::nullopt;
            move.id = *id;
            return move;
        }
        // The remaining kinds take no arguments, so extra words such as in "boss now" make the
        // text invalid instead of being ignored.
        default: return words.size() == 1 ? std::optional(move) : std::nullopt;
    }
}

// Only finds the button and gives null when a page, row or card on the way is missing. Whether the
// button may be pressed is for Make to test, except for offers and the advert, where the state is
// part of the search.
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
            UnlockedCard_Hero* card = HeroCard(id, rarity);
            return card ? card->upgradeBtn.Get() : nullptr;
        }
        case Kind::Evolve: {
            UIManager* ui = UIManager::Instance();
            BarrackCard_Hero* card = ui && ui->OnInit() ? ui->GetBarrackHeroCard(id, rarity) : nullptr;
            return card ? card->evolveBtn.Get() : nullptr;
        }
        case Kind::ArtifactLevel: {
            ArtifactCard_Artifact* card = ArtifactCard(id, rank);
            return card ? card->upgradeBtn.Get() : nullptr;
        }
        case Kind::Dungeon: {
            UIManager* ui = UIManager::Instance();
            if (!ui || !ui->OnInit()) return nullptr;
            DungeonCard_Dungeon* card =
                FindCard(ui->dungeonCardList, [&](const DungeonCard_Dungeon& c) { return c.dungeonId == id; });
            return card ? card->enterDungeon.Get() : nullptr;
        }
        case Kind::Chest: {
            ShopItemCard_Shop* card = ShopCard(id);
            return card ? card->purchaseBtn.Get() : nullptr;
        }
        case Kind::Offer: return ShownOfferButton();
        case Kind::CloseAdvert: {
            // The advert card is searched for in the active scene and not through the UI manager.
            // Its close button counts as found only while CloseIsLive is true.
            Scene* scene = Scene::Active();
            AdvertCard* card = scene ? scene->FindComponent<AdvertCard>() : nullptr;
            return card && card->CloseIsLive() ? card->closeButton.Get() : nullptr;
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
    // The switch has no default, so a compiler that warns about unhandled enum values can point to
    // a kind added without a button.
    return nullptr;
}

// Reads the cost the page or card holds at the moment and calculates nothing. An empty result
// means either that the kind has no price here or that its page, row or card was not found; the
// caller cannot tell which. Only the amount is returned, not the currency.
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
            if (UnlockedCard_Hero* card = HeroCard(id, rarity)) return card->upgradeCost;
            break;
        case Kind::Artifact:
            if (ArtifactPage* page = Artifacts()) return page->rollCost;
            break;
        case Kind::ArtifactLevel:
            if (ArtifactCard_Artifact* card = ArtifactCard(id, rank)) return card->upgradeCost;
            break;
        case Kind::Chest:
            // The shop card's cost is converted to BigInteger so that all prices have one type.
            if (const ShopItemCard_Shop* card = ShopCard(id)) return BigInteger(card->cost);
            break;
        default: break;
    }
    return std::nullopt;
}

// True means that the click was made, not that it had an effect: a purchase button's handler can
// still refuse for lack of currency.
bool PlayerMove::Make() const {
    Button* button = FindButton();
    if (!button || !Takes(*button, NeedOf(kind))) return false;
    button->onClick.Invoke();
    if (kind != Kind::Prestige) return true;
    // The prestige button only opens the confirmation; the player then confirms it.
    InGameUI_Bottom* menu = Menu();
    // The box is looked up after the first click and must be active by now, so this works only if
    // the prestige handler opens it within Invoke. A false from here on leaves that first click
    // done.
    Prestige_Modal* box = menu ? menu->prestigeBox.Get() : nullptr;
    Button* confirm = box && box->gameObject()->activeInHierarchy() ? box->confirmBtn.Get() : nullptr;
    if (!confirm || !confirm->interactable) return false;
    confirm->onClick.Invoke();
    return true;
}

void RegisterPlayerMoveDebugCommand() {
    // The help text lists the moves by hand, so a new row in KIND_NAMES has to be added here as
    // well.
    DebugCommands::Register("move",
                            "move MOVE: presses the button of a player's move (slash, critical, luck, skill SKILL, "
                            "hero ID RARITY, artifact, prestige, fire SKILL, boss, evolve ID RARITY, "
                            "artifact-level ID RANK, dungeon ID, chest ID, offer, close-advert)",
                            RunMove);
}

}  // namespace ulvo
