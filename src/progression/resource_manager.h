// The registry of content and templates, the live summoned-hero roster, the object pools and the
// effects. It holds the lists and hosts the tasks; the work is ContentRegistry's, HeroRoster's,
// ObjectPools' and EffectSpawner's.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/content_loader.h"
#include "model/artifact.h"
#include "model/auto_hero.h"
#include "model/auto_hero_properties.h"
#include "model/pool.h"
#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "numbers/generator.h"
#include "numbers/ownership_multiplier.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/object_template.h"
#include "platform/core/scene_singleton.h"
#include "progression/object_pools.h"

namespace ulvo {

class GachaManager;
class HeroActor;
class UlvoActor;

class ResourceManager : public Component, public SceneSingleton<ResourceManager> {
    ULVO_COMPONENT(ResourceManager)
public:
    // The definition folders are the content loader's; the template folders are the registry's own.
    static constexpr std::string_view GENERATOR_PATH = ContentLoader::GENERATOR_PATH;
    static constexpr std::string_view OWNERSHIP_MULTIPLIER_PATH = ContentLoader::OWNERSHIP_MULTIPLIER_PATH;
    static constexpr std::string_view AUTO_HERO_PROPERTIES_PATH = ContentLoader::AUTO_HERO_PROPERTIES_PATH;
    static constexpr std::string_view HERO_GO_PATH = "VARNHeroes";
    static constexpr std::string_view ENEMIES_GO_PATH = "Prefabs/Enemies";
    static constexpr std::string_view BOSS_GO_PATH = "Prefabs/Bosses";
    static constexpr std::string_view ULVO_PATH = "ULVO_Spine";

    Handle<GameObject> heroParent;
    Handle<GameObject> poolParent;
    Handle<GameObject> monsterParent;
    std::vector<Generator> generatorList;
    std::vector<OwnershipMultiplier> ownershipMultiplierList;
    std::vector<AutoHeroProperties> autoHeroProps;
    std::vector<AutoHero> heroList;
    std::vector<Handle<HeroActor>> activeVarnHeroList;
    TemplateRef textDamageParticle, textDamageCriticalParticle;
    TemplateRef textDamageSuperior;
    TemplateRef textDamageShadow;
    TemplateRef criticalExplodeParticle;
    TemplateRef enemyExplodeParticle;
    TemplateRef coinExplodeParticle;
    TemplateRef diamondExplodeParticle;
    TemplateRef summonParticle;
    TemplateRef ascendParticle;
    Handle<UlvoActor> ulvo;
    std::vector<Pool> pools;
    std::unordered_map<std::string, std::deque<Handle<GameObject>>> poolDictionary;
    Handle<GameObject> splashVideo;
    Handle<GachaManager> gachaManager;
    std::vector<AutoHero> normalHero, rareHero, legendaryHero;
    std::vector<TemplateRef> legendaryVarnHeroList, rareVarnHeroList, normalVarnHeroList;
    std::vector<VARNHero> rawVarnHeroList;
    std::vector<TemplateRef> rawEnemyList;
    std::vector<TemplateRef> rawBossList;
    std::vector<Artifact> artifactList;
    std::vector<Artifact> lockedArtifactList;

    static void DescribeFields(FieldList<ResourceManager>& fields);

    // Staged start-up: content, templates, pools and the main hero, one batch per fixed step.
    Task Init();

    // Lookups: the first match in list order, or nothing.
    const Generator* GetGenerator(std::string_view name) const;
    const OwnershipMultiplier* GetOwnershipMultiplier(std::string_view name) const;
    const VARNHero* GetRawVARNHero(int position) const;
    const VARNHero* GetRawVARNHero(int32_t id, HeroRarity rarity) const;
    const VARNHero* GetRawVARNHero(std::string_view slug) const;
    int GetVARNHeroCount() const;
    int GetVARNHeroCount(HeroRarity rarity) const;
    HeroActor* GetVARNHero(int32_t id, HeroRarity rarity) const;
    bool IsHeroOwned(int32_t id, HeroRarity rarity) const;
    HeroActor* GetRandomVARNHero() const;
    const Artifact* GetArtifact(std::string_view name) const;
    const Artifact* GetArtifact(int32_t id, ArtifactClass rank) const;
    const Artifact* GetArtifact(int32_t slugId) const;
    const Artifact* GetRandomArtifact() const;
    const Artifact* GetRandomLockedArtifact() const;
    void RemoveLockedArtifact(int32_t id, ArtifactClass rank);
    int GetArtifactCount() const;
    int GetArtifactCount(ArtifactClass rank) const;

    // Spawning.
    GameObject* GetEnemy();
    GameObject* GetBoss();
    GameObject* SpawnFromPool(std::string_view tag, Vec3 position);
    GameObject* SpawnDamageText(bool critical);
    void SpawnShadowDamageText(const std::string& amount);
    void SpawnSuperiorDamageText(const std::string& amount);
    void SpawnExplodeParticle(Vec3 position);
    void SpawnCoinParticle(Vec3 position, const BigInteger& money);
    void SpawnDiamondParticle(Vec3 position, bool pays = true);
    void SpawnCriticalParticle(Vec3 position);
    void SpawnSummonParticle(Vec3 position);
    void SpawnAscendParticle(std::function<void()> action);
    void ShowPrestigeParticle();

    // Grants shards of a hero (onInit false: 0 counts as 1, the tenth unlocks a hero not owned),
    // or restores an owned hero from stored data (onInit true). See HeroRoster.
    void AddActiveVARNHeroes(int32_t id, HeroRarity rarity, int32_t level, int32_t shard, bool onInit);
    // Prestige: summoned heroes back to level 1; heroes never summoned stay at level 0.
    void ResetHero();

    // Hero template naming: a decimal id with letters H, N, L, R around it. Nothing when the
    // name does not reduce to a decimal id.
    static std::optional<int32_t> HeroIdFromTemplateName(std::string_view name);
    static std::optional<HeroRarity> HeroRarityFromTemplateName(std::string_view name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A fresh copy of a template drawn from list, under the monster parent.
    GameObject* SpawnFromTemplateList(const std::vector<TemplateRef>& list);
};

}  // namespace ulvo
