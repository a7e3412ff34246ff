// Enemy: spawning set-up and the hit animation of a monster.
#include "model/enemy.h"

namespace ulvo {

std::string Enemy::BuildAttackedClipName(std::string_view objectName, bool isBoss) {
    const char letter = isBoss ? 'B' : 'M';
    while (!objectName.empty() && objectName.front() == letter) objectName.remove_prefix(1);
    while (!objectName.empty() && objectName.back() == letter) objectName.remove_suffix(1);
    return std::string(isBoss ? "CR_Boss_" : "CR_Monster_") + std::string(objectName) + "_Damaged";
}

void Enemy::FillFromObject() {
    if (go == nullptr) go = host;
    if (enemyAnim == nullptr && go != nullptr) enemyAnim = go->Animator();
}

void Enemy::InitEnemy(const BigInteger& hp) {
    health = hp;
    maxHealth = hp;
    FillFromObject();
    // A template that names its hit state keeps that name.
    if (attackedClipName.empty() && go != nullptr) attackedClipName = BuildAttackedClipName(go->Name(), isBoss);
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
    if (enemyAnim == nullptr) return;
    enemyAnim->Play(attackedClip ? *attackedClip : attackedClipName);
}

}  // namespace ulvo
