/*
 * Shows one dungeon and lets the player enter it. Init copies the dungeon's values into the labels
 * and fields and binds the button; Update then derives the lock cover, the button's word and
 * whether it can be pressed from the stage, the entries left and a dungeon under way. A click runs
 * EnterDungeon, which tests those conditions again, spends an entry and starts the dungeon.
 */
#include "ui/dungeon_card_dungeon.h"

#include <string>

#include "battle/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "progression/dungeon_manager.h"
#include "progression/stage_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/button_courser.h"
#include "ui/refusal_notice.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(DungeonCard_Dungeon)

void DungeonCard_Dungeon::DescribeFields(FieldList<DungeonCard_Dungeon>& f) {
    f("dungeonNameTab", &DungeonCard_Dungeon::dungeonNameTab);
    f("dungeonNameCard", &DungeonCard_Dungeon::dungeonNameCard);
    f("levelText", &DungeonCard_Dungeon::levelText);
    f("rewardText", &DungeonCard_Dungeon::rewardText);
    f("entryText", &DungeonCard_Dungeon::entryText);
    f("diffText", &DungeonCard_Dungeon::diffText);
    f("dungeonThumbnail", &DungeonCard_Dungeon::dungeonThumbnail);
    f("enterDungeon", &DungeonCard_Dungeon::enterDungeon);
    f("lockCover", &DungeonCard_Dungeon::lockCover);
    f("enterLabel", &DungeonCard_Dungeon::enterLabel);
}

namespace {

void SetText(const Handle<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

// Entries left over the daily number: 2 left reads "2/3".
std::string Entries(int32_t left) {
    return std::to_string(left) + "/" + std::to_string(DungeonCard_Dungeon::DAILY_ENTRIES);
}

}  // namespace

Task DungeonCard_Dungeon::Init(const Dungeon& dungeon, int32_t entryAmount) {
    SetText(dungeonNameTab, dungeon.dungeonName);
    SetText(dungeonNameCard, dungeon.dungeonName);
    SetText(levelText, std::to_string(dungeon.startingLevels));
    SetText(rewardText, std::to_string(dungeon.baseRewards) + " Hero shards");
    if (Image* thumbnail = dungeonThumbnail.Get()) thumbnail->sprite = dungeon.thumbnail;
    SetText(entryText, Entries(entryAmount));
    levelRequired = dungeon.startingLevels;
    dungeonId = dungeon.id;
    dailyEntry = entryAmount;
    difficulty = dungeon.difficulty;
    SetText(diffText, std::string(DungeonManager::DifficultyText(dungeon.difficulty)));
    // The callbacks hold a handle instead of this, so a click after the card is destroyed finds
    // null and does nothing. AddFunction adds a listener on every call, so Init should run once
    // per card.
    Handle<DungeonCard_Dungeon> self = this;
    ButtonCourser::AddFunction(enterDungeon.Get(), [self] {
        if (DungeonCard_Dungeon* card = self.Get()) card->EnterDungeon();
    });
    RefusalNotice::Attach(enterDungeon.Get(), [self] {
        const DungeonCard_Dungeon* card = self.Get();
        return card ? card->RefusalReason() : std::string();
    });
    co_await WaitCache::FixedUpdate();
}

bool DungeonCard_Dungeon::IsLocked() const {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the card counts as locked. The required level itself is enough: with
    // levelRequired 20, stage 19 is locked and stage 20 is not.
    return !game || game->level < levelRequired;
}

std::string DungeonCard_Dungeon::RefusalReason() const {
    const GameManager* game = GameManager::Instance();
    // The first reason that applies wins, in the same order as the button's word in Update; keep
    // the two in step, so that ENTER appears exactly when the reason is empty.
    if (IsLocked()) return "Opens at stage " + std::to_string(levelRequired);
    if (dailyEntry <= 0) return "No entries left until the next launch";
    if (game && game->onDungeon) return "Finish the dungeon under way first";
    return {};
}

void DungeonCard_Dungeon::Update() {
    const bool locked = IsLocked();
    if (GameObject* cover = lockCover.Get())
        if (cover->activeSelf() != locked) cover->SetActive(locked);
    const GameManager* game = GameManager::Instance();
    const char* word = locked ? "LOCKED" : dailyEntry <= 0 ? "NO ENTRIES" : game && game->onDungeon ? "BUSY" : "ENTER";
    SetText(enterLabel, word);
    if (Button* enter = enterDungeon.Get()) enter->interactable = RefusalReason().empty();
}

void DungeonCard_Dungeon::EnterDungeon() {
    GameManager* game = GameManager::Instance();
    DungeonManager* dungeons = DungeonManager::Instance();
    // Tested before anything changes, since the button's interactable flag is only as fresh as the
    // last Update.
    if (!game || !dungeons || game->onDungeon || IsLocked() || dailyEntry <= 0) return;
    dungeons->dungeonLevel = levelRequired;
    dungeons->activeDungeonId = dungeonId;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(BGM::DUNGEON);
    if (StageManager* stages = StageManager::Instance()) stages->ChangeDungeonStage();
    // Past the guard nothing turns back, so the entry is spent here: 3 becomes 2 and the label is
    // rewritten at once.
    --dailyEntry;
    SetText(entryText, Entries(dailyEntry));
    game->StartDungeon(DungeonManager::KillsRequired(difficulty));
}

}  // namespace ulvo
