/*
 * Holds a monster's hit points and plays its hit reaction, while the fight itself lowers health
 * from outside. InitEnemy comes before OnDamage, since it finds the animator; the overload taking
 * hp also builds the missing state name.
 */
#include "battle/enemy.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Enemy)

void Enemy::DescribeFields(FieldList<Enemy>& f) {
    f("go", &Enemy::go);
    f("enemyName", &Enemy::enemyName);
    f("str_health", &Enemy::str_health);
    f("str_maxHealth", &Enemy::str_maxHealth);
    f("enemyAnim", &Enemy::enemyAnim);
    f("attackedClip", &Enemy::attackedClip);
    f("attackedClipName", &Enemy::attackedClipName);
    f("isBoss", &Enemy::isBoss);
}

std::string Enemy::BuildAttackedClipName(std::string_view objectName, bool boss) {
    // Strips every repeat of the letter at both ends: a boss object "BGolemB" gives
    // "CR_Boss_Golem_Damaged". The match is case-sensitive, and a name made of that letter alone
    // becomes empty.
    const char letter = boss ? 'B' : 'M';
    while (!objectName.empty() && objectName.front() == letter) objectName.remove_prefix(1);
    while (!objectName.empty() && objectName.back() == letter) objectName.remove_suffix(1);
    return std::string(boss ? "CR_Boss_" : "CR_Monster_") + std::string(objectName) + "_Damaged";
}

void Enemy::FillFromObject() {
    // go is filled before the animator is looked up on it; references that are already set are
    // kept.
    if (!go) go = gameObject();
    if (!enemyAnim && go) enemyAnim = go->GetComponent<Animator>();
}

void Enemy::InitEnemy(const BigInteger& hp) {
    health = hp;
    maxHealth = hp;
    FillFromObject();
    if (attackedClipName.empty() && go) attackedClipName = BuildAttackedClipName(go->name, isBoss);
}

void Enemy::InitEnemy() {
    // Parse both before assigning either, so a bad text leaves the record as it was.
    BigInteger parsedHealth = BigInteger::Parse(str_health);
    BigInteger parsedMax = BigInteger::Parse(str_maxHealth);
    health = std::move(parsedHealth);
    maxHealth = std::move(parsedMax);
    FillFromObject();
}

void Enemy::OnDamage() {
    if (Animator* anim = enemyAnim.Get()) anim->Play(attackedClip.empty() ? attackedClipName : attackedClip);
}

}  // namespace ulvo
