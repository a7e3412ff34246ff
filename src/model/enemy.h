// Enemy: the live record of a monster or boss, carried by its scene object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers/big_integer.h"

namespace ulvo {

// The animation controller of a monster, as the record sees it.
class EnemyAnimator {
public:
    virtual ~EnemyAnimator() = default;
    // Plays the state with this name.
    virtual void Play(std::string_view state) = 0;
};

// The scene object that carries the record, as the record sees it. The battle layer implements
// it on the monster's object; the record stays free of the engine.
class EnemyObject {
public:
    virtual ~EnemyObject() = default;
    // The object's name, which is its template's name ("M3", "B2").
    virtual std::string Name() const = 0;
    // The object's own animation controller, or nullptr; owned by the object.
    virtual EnemyAnimator* Animator() = 0;
};

// Not owning: host, go and enemyAnim belong to the scene object and live as long as it does.
struct Enemy {
    EnemyObject* host = nullptr;          // the object this record sits on; set when attached
    EnemyObject* go = nullptr;            // filled from host when empty
    std::string enemyName;                // shown in the battle HUD
    std::string str_health;               // decimal text, read only by InitEnemy()
    std::string str_maxHealth;            // decimal text, read only by InitEnemy()
    EnemyAnimator* enemyAnim = nullptr;   // filled from the object when empty
    std::optional<std::string> attackedClip;  // name of the hit clip, when one is set
    std::string attackedClipName;         // hit state when no clip is set
    bool isBoss = false;
    BigInteger health = 5;
    BigInteger maxHealth = 5;

    // Sets health and maxHealth to hp, fills go and enemyAnim, and builds attackedClipName once
    // when it is empty: "CR_Boss_" + name without leading/trailing "B" + "_Damaged" for a boss,
    // "CR_Monster_" + name without leading/trailing "M" + "_Damaged" for a monster.
    void InitEnemy(const BigInteger& hp);
    // Parses str_health and str_maxHealth (a malformed text throws BigIntegerParseError and
    // changes nothing) and fills go and enemyAnim.
    void InitEnemy();
    // Plays the hit state: attackedClip's name when a clip is set, else attackedClipName.
    void OnDamage();

    // The hit-state name built from an object name.
    static std::string BuildAttackedClipName(std::string_view objectName, bool isBoss);

private:
    void FillFromObject();
};

}  // namespace ulvo
