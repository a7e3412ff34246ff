// One summoned hero in battle: attacks on its own timer with an animation, a sound and an effect.
#pragma once

#include <cstdint>

#include "model/hero_attack_type.h"
#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/object_template.h"

namespace ulvo {

class HeroActor : public Component {
    ULVO_COMPONENT(HeroActor)
public:
    static constexpr float ATTACK_INTERVAL = 2.0f;
    // The highest level a hero reaches; a stored level above it is damaged data.
    static constexpr int32_t MAX_LEVEL = 1'000'000;

    Handle<Animator> heroAnim;
    int32_t level = 0;
    int32_t shards = 0;
    int32_t starRating = 1;
    HeroAttackType heroAttackType = HeroAttackType::ARROW;
    VARNHero properties;
    AnimationClipRef attackClip;
    TemplateRef shotParticle;
    TemplateRef meleeParticle;
    Handle<GameObject> meleeParticlePos;
    float elapsedTime = 0;
    bool onAttack = false;
    BigInteger damageDealt = 0;  // all the damage this hero has queued, for the state dump

    static void DescribeFields(FieldList<HeroActor>& fields);

    void Init(int32_t lvl, int32_t shard);
    const VARNHero& GetHeroProperties() const { return properties; }
    // Queues this hero's damage with the battle loop.
    void Attack();
    // Damage of one attack at the current level and rating; 0 without a generator.
    BigInteger Damage() const;

protected:
    void OnEnable() override;
    void Update() override;
    int UpdateOrder() const override { return -40; }  // after the battle loop, the taps and the skills

private:
    Task AttackSequence();
};

}  // namespace ulvo
