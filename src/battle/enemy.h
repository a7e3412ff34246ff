// The scene component on every monster and boss: its name, hit points and hit animation.
#pragma once

#include <string>
#include <string_view>

#include "numbers/big_integer.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class Enemy : public Component {
    ULVO_COMPONENT(Enemy)
public:
    Handle<GameObject> go;         // the monster's object; filled with the own object when empty
    std::string enemyName;         // shown in the battle HUD
    std::string str_health;        // decimal text, read only by InitEnemy()
    std::string str_maxHealth;     // decimal text, read only by InitEnemy()
    Handle<Animator> enemyAnim;    // filled from the object when empty
    std::string attackedClip;      // name of the hit clip, when one is set
    std::string attackedClipName;  // hit state when no clip is set
    bool isBoss = false;
    BigInteger health = 5;
    BigInteger maxHealth = 5;

    static void DescribeFields(FieldList<Enemy>& fields);

    // Sets health and maxHealth to hp, fills go and enemyAnim, and builds attackedClipName once
    // when it is empty: "CR_Boss_" or "CR_Monster_" + the object's name without its leading and
    // trailing "B" (boss) or "M" (monster) + "_Damaged".
    void InitEnemy(const BigInteger& hp);
    // Parses str_health and str_maxHealth (a malformed text throws BigIntegerParseError and changes
    // nothing) and fills go and enemyAnim.
    void InitEnemy();
    // Plays the hit state: attackedClip when a clip is set, else attackedClipName.
    void OnDamage();

    static std::string BuildAttackedClipName(std::string_view objectName, bool isBoss);

private:
    void FillFromObject();
};

}  // namespace ulvo
