// The registry's effects: damage numbers under the game canvas, and the bursts of a beaten
// monster, of coins, diamonds, critical hits, a summoning, an ascension and a prestige, made from
// the templates ResourceManager holds.
#pragma once

#include <functional>
#include <string>

#include "numbers/big_integer.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class GameObject;
class ResourceManager;

class EffectSpawner {
public:
    // A pooled damage number (critical or not) under the game canvas, slightly off centre.
    static GameObject* SpawnDamageText(ResourceManager& registry, bool critical);
    // A doppelganger's or the superior strike's damage number; amount is decimal text, shown short.
    static void SpawnShadowDamageText(ResourceManager& registry, const std::string& amount);
    static void SpawnSuperiorDamageText(ResourceManager& registry, const std::string& amount);
    // A beaten monster's burst at position, gone after 500 ms.
    static void SpawnExplodeParticle(ResourceManager& registry, Vec3 position);
    // A coin cluster at position carrying money, paid when its coins are collected.
    static void SpawnCoinParticle(ResourceManager& registry, Vec3 position, const BigInteger& money);
    // A diamond burst at position; pays: each diamond adds one on arrival (DiamondCluster::Init).
    static void SpawnDiamondParticle(ResourceManager& registry, Vec3 position, bool pays = true);
    static void SpawnCriticalParticle(ResourceManager& registry, Vec3 position);
    // A summoned hero's burst at position, gone after 700 ms.
    static void SpawnSummonParticle(ResourceManager& registry, Vec3 position);
    // The ascension burst over the master canvas; action runs when it goes, after 2000 ms.
    static void SpawnAscendParticle(ResourceManager& registry, std::function<void()> action);
    // The ascension burst for 1.3 s, as a task hosted by the registry.
    static void ShowPrestigeParticle(ResourceManager& registry);
};

}  // namespace ulvo
