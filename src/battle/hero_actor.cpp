/*
 * Runs one hero's attack cycle. Update counts up to ATTACK_INTERVAL and starts AttackSequence,
 * which plays the clip, the sound and the effect and then queues the damage through Attack.
 * onAttack is the gate between the two: while it is set the timer stands still and Update starts
 * no second sequence. The damage is worked out anew at each hit, so a level gained during the
 * swing already counts.
 */
#include "battle/hero_actor.h"

#include "battle/game_manager.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/auto_destroy.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(HeroActor)

void HeroActor::DescribeFields(FieldList<HeroActor>& f) {
    f("heroAnim", &HeroActor::heroAnim);
    f("level", &HeroActor::level);
    f("starRating", &HeroActor::starRating);
    f("heroAttackType", &HeroActor::heroAttackType);
    f("attackClip", &HeroActor::attackClip);
    f("shotParticle", &HeroActor::shotParticle);
    f("meleeParticle", &HeroActor::meleeParticle);
    f("meleeParticlePos", &HeroActor::meleeParticlePos);
}

void HeroActor::Init(int32_t lvl, int32_t shard) {
    level = lvl;
    shards = shard;
}

void HeroActor::OnEnable() {
    const Vector3& p = properties.fixedPos;
    transform().SetPosition({p.x, p.y, p.z});
}

// The full cycle is the interval plus the sequence, since counting resumes when onAttack clears: a
// 1.0 s clip with a melee hit gives 2.0 + 0.7 + 0.3, about 3 s.
void HeroActor::Update() {
    if (onAttack) return;
    elapsedTime += Time::deltaTime();
    if (elapsedTime < ATTACK_INTERVAL) return;
    onAttack = true;
    elapsedTime = 0;
    StartTask(AttackSequence());
}

namespace {

SFX AttackSound(HeroAttackType type) {
    switch (type) {
        case HeroAttackType::BLADE: return SFX::IMPACT_ORGANIC;  // blade heroes land with an organic impact
        case HeroAttackType::ORB: return SFX::HERO_ORB;
        case HeroAttackType::PUNCH: return SFX::HERO_PUNCH;
        case HeroAttackType::ARROW: break;
    }
    return SFX::HERO_ARROW;
}

GameObject* PoolNode() {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->poolParent.Get() : nullptr;
}

}  // namespace

Task HeroActor::AttackSequence() {
    const float clipLength = attackClip ? attackClip->length : 0.0f;
    if (Animator* anim = heroAnim.Get(); anim && attackClip) anim->Play(attackClip->name);
    // Sound and effect start 0.3 s before the clip ends; a melee hit waits out that rest, so its
    // damage lands as the clip finishes.
    co_await WaitCache::Seconds(clipLength - 0.3f);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(AttackSound(heroAttackType));
    if (shotParticle) {
        GameObject* shot = shotParticle->Instantiate(PoolNode());
        shot->SetActive(true);
        co_await WaitCache::Seconds(0.8f);
    } else {
        if (meleeParticle) {
            GameObject* hit = meleeParticle->Instantiate(PoolNode());
            Destroy(hit, 0.5f);
            const Vec3 at = meleeParticlePos ? meleeParticlePos->transform.position() : transform().position();
            hit->transform.SetPosition({at.x, at.y, 11});
        }
        co_await WaitCache::Seconds(0.3f);
    }
    Attack();
    co_await WaitCache::FixedUpdate();
    onAttack = false;
}

void HeroActor::Attack() {
    GameManager* game = GameManager::Instance();
    // Without a current monster the hit is dropped, not saved up for the next one.
    if (!game || !game->currentEnemy || !game->playerHero) return;
    BigInteger damage = Damage();
    // A missing generator gives 0; queueing it would use up a frame of the battle loop for
    // nothing.
    if (damage.Sign() <= 0) return;
    damageDealt += damage;
    game->EnqueueDamage(damage);
}

BigInteger HeroActor::Damage() const {
    ResourceManager* registry = ResourceManager::Instance();
    const Generator* generator = registry ? registry->GetGenerator(properties.heroName) : nullptr;
    return generator ? GameFormulas::GetHeroDamage(level, *generator, starRating) : BigInteger(0);
}

}  // namespace ulvo
