/*
 * Turns pointer presses and the Space or Enter key into taps on the battlefield. Update picks the
 * input, and HandlePress sorts it into a press on the UI, on a collider such as a coin, or on open
 * ground; only the last, with a fight going on, leads to Slash. Damage is queued with GameManager,
 * not applied here. The idle timer that clears the hero's queued animations and critTemp, the crit
 * chance that grows with each miss, carry over between taps.
 */
#include "battle/slash_tap.h"

#include "battle/coin_raycaster.h"
#include "battle/game_manager.h"
#include "battle/ulvo_actor.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/haptics/vibration.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "progression/resource_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/battle_cover.h"
#include "ui/camera_shake.h"
#include "ui/helpers.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SlashTap)

void SlashTap::DescribeFields(FieldList<SlashTap>& f) {
    f("critTemp", &SlashTap::critTemp);
    f("coinDetectionLayer", &SlashTap::coinDetectionLayer);
}

namespace {

AudioManager* ReadyAudio() {
    AudioManager* audio = AudioManager::Instance();
    return audio && audio->alreadyInit ? audio : nullptr;
}

UlvoActor* MainHero() {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->ulvo.Get() : nullptr;
}

}  // namespace

void SlashTap::ClearHeroQueue() {
    if (UlvoActor* ulvo = MainHero()) ulvo->ClearAnimationQueue();
}

void SlashTap::Update() {
    UIManager* ui = UIManager::Instance();
    const bool ready = ui && ui->OnInit();
    // A pointer press wins over a key in the same frame. Only the keys ask BattleCover, as
    // HandlePress checks the UI for pointer presses itself.
    if (ready && Input::GetMouseButtonDown(0)) HandlePress(Input::mousePosition(), true);
    else if (ready && (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter)) && !BattleCover::Covered())
        TapBattlefieldCentre();
    if (!onTapped) return;
    // Runs after the press handling, which restarts the timer, so steady tapping keeps the
    // animation queue alive.
    elapsedInputTime += Time::deltaTime();
    if (elapsedInputTime >= MAXIMUM_INPUT_TIME) {
        elapsedInputTime = 0;
        onTapped = false;
        ClearHeroQueue();
    }
}

void SlashTap::TapBattlefieldCentre() {
    Camera* camera = Helpers::MainCamera();
    GameManager* game = GameManager::Instance();
    if (!camera || !game) return;
    const Vec3 centre{game->monsterPos.x, game->monsterPos.y + BATTLEFIELD_CENTRE_HEIGHT, 0};
    HandlePress(camera->WorldToScreenPoint(centre), false);
}

void SlashTap::HandlePress(Vec3 screen, bool fromPointer) {
    ResourceManager* registry = ResourceManager::Instance();
    Camera* camera = Helpers::MainCamera();
    // For a key tap the depth passed is the camera's distance to the plane z = 0: a camera at z =
    // -10 gives 10.
    const Vec3 world = fromPointer ? Helpers::GetMousePositionInWorld()
                       : camera    ? camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().position().z})
                                   : Vec3{};
    if (fromPointer && Helpers::IsOverUi()) {
        if (registry) registry->SpawnFromPool("MenuTap", world);
        if (AudioManager* audio = ReadyAudio()) audio->PlaySFX(SFX::TAP_BUTTON);
        return;
    }
    RaycastHit2D hit;
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(screen);
        hit = Physics2D::GetRayIntersection(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                            coinDetectionLayer);
    }
    if (!hit) {
        if (registry) registry->SpawnFromPool("Tap", world);
        // Only a press that hits nothing restarts the idle timer; UI presses and collider hits
        // leave it alone.
        onTapped = true;
        elapsedInputTime = 0;
        GameManager* game = GameManager::Instance();
        if (game && game->FightingEnemy() && game->playerHero) Slash();
        else ClearHeroQueue();
        return;
    }
    if (hit.collider->gameObject()->tag == "Coin") {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::COIN_PICKUP);
        if (auto* finder = hit.collider->gameObject()->GetComponent<Coin_Raycaster>()) finder->ForceAddCoin();
    }
}

void SlashTap::Slash() {
    GameManager* game = GameManager::Instance();
    ResourceManager* registry = ResourceManager::Instance();
    if (!game || !game->playerHero) return;
    Hero& hero = *game->playerHero;
    // May be null: the hit reaction and the particle are then skipped, but the damage is still
    // queued.
    Enemy* enemy = game->currentEnemy.Get();
    if (UlvoActor* ulvo = MainHero()) ulvo->DriveAttackAnimation();
    if (AudioManager* audio = ReadyAudio()) audio->PlaySlashSound();
    if (enemy) enemy->OnDamage();

    // Zero means not set yet. With a chance of 5, misses raise it to 5.25, then 5.5, until a
    // critical hit sets it back to 5.
    if (critTemp == 0) critTemp = hero.critChance;
    if (critTemp > 100) critTemp = 100;
    const float roll = Random::Range(0.0f, 100.0f);
    // The comparison is strict, so a chance of 0 can't crit on the first tap; after that miss it
    // stands at 0.25.
    if (roll < critTemp) {
        if (registry) registry->SpawnDamageText(true);
        game->EnqueueDamage(GameFormulas::GetCriticalTapDamage(hero.damage, hero.critDmgMultiplier));
        if (registry && enemy) registry->SpawnCriticalParticle(enemy->transform().position());
        UIManager* ui = UIManager::Instance();
        if (CameraShake* shake = ui ? ui->camShaker.Get() : nullptr) shake->Shake(Random::Range(0.4f, 0.7f));
        critTemp = hero.critChance;
        Vibration::Pop();
    } else {
        critTemp += 0.25f;
        if (registry) registry->SpawnDamageText(false);
        game->EnqueueDamage(hero.damage);
    }
}

}  // namespace ulvo
