/*
 * Hands scenery, music and sound requests on to the stage and audio managers; while a manager has
 * no instance, its requests are dropped and not kept for later.
 */
#include "battle/scenery_and_music.h"

#include "battle/battle_screens.h"
#include "progression/stage_manager.h"
#include "ui/audio/audio_manager.h"

namespace ulvo {

void SceneryAndMusic::ChangeScenery(int32_t level, bool onInit) {
    if (StageManager* stages = StageManager::Instance()) stages->StartChangeStage(level, onInit);
}

void SceneryAndMusic::PlayMusicUnlessShopping(BGM track) {
    // A track refused here is not remembered.
    if (BattleScreens::ShopOpen()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(track);
}

void SceneryAndMusic::PlaySound(SFX sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sound);
}

}  // namespace ulvo
