/*
 * Fills the content and template lists over a run of fixed steps, then answers lookups and spawn
 * requests from them. Most methods hand this object to a static helper class, so the shared state
 * stays in the public lists here while the rules live in the helpers. Enemies and bosses are the
 * exception: they are drawn and instantiated directly from their template lists. Lookups and
 * spawns depend on Init having reached the step that fills their list.
 */
#include "progression/resource_manager.h"

#include "battle/ulvo_actor.h"
#include "content/content_loader.h"
#include "platform/core/random.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/content_registry.h"
#include "progression/effect_spawner.h"
#include "progression/gacha_manager.h"
#include "progression/hero_roster.h"
#include "progression/roster_dump.h"
#include "util/pre_loader.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ResourceManager)

void ResourceManager::DescribeFields(FieldList<ResourceManager>& f) {
    // Covers the parents, particle templates, pools and scene links. The content lists and the
    // ulvo handle are left out because Init fills them.
    f("heroParent", &ResourceManager::heroParent);
    f("poolParent", &ResourceManager::poolParent);
    f("monsterParent", &ResourceManager::monsterParent);
    f("textDamageParticle", &ResourceManager::textDamageParticle);
    f("textDamageCriticalParticle", &ResourceManager::textDamageCriticalParticle);
    f("textDamageSuperior", &ResourceManager::textDamageSuperior);
    f("textDamageShadow", &ResourceManager::textDamageShadow);
    f("criticalExplodeParticle", &ResourceManager::criticalExplodeParticle);
    f("enemyExplodeParticle", &ResourceManager::enemyExplodeParticle);
    f("coinExplodeParticle", &ResourceManager::coinExplodeParticle);
    f("diamondExplodeParticle", &ResourceManager::diamondExplodeParticle);
    f("summonParticle", &ResourceManager::summonParticle);
    f("ascendParticle", &ResourceManager::ascendParticle);
    f("pools", &ResourceManager::pools);
    f("splashVideo", &ResourceManager::splashVideo);
    f("gachaManager", &ResourceManager::gachaManager);
}

void ResourceManager::Awake() {
    Store(this);
    // Paired with the Unregister in OnDestroy, so the dump entries last as long as this component
    // does.
    RosterDump::Register();
}

void ResourceManager::OnDestroy() { RosterDump::Unregister(); }

// ---------------------------------------------------------------------------------------------
// Start-up

Task ResourceManager::Init() {
    const ResourceStore* store = ResourceStore::Installed();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    // Without a resource store or a template library, start-up ends here with the lists untouched,
    // and nothing below, the main hero included, is created.
    if (!store || !templates) co_return;
    ContentLoader content(*store);
    // The same wait object is awaited again and again below. Loading a batch and appending it fall
    // in different fixed steps, which spreads the start-up work instead of doing it in one long
    // frame.
    const auto& wait = WaitCache::FixedUpdate();

    std::vector<Generator> generators = content.LoadGenerators(GENERATOR_PATH);
    co_await wait;
    // Appending keeps what the list already holds, so a second run of Init would enter these
    // definitions twice. The same goes for the ownership multipliers, the auto heroes and both
    // artifact lists.
    generatorList.insert(generatorList.end(), generators.begin(), generators.end());
    co_await wait;
    std::vector<OwnershipMultiplier> ownership = content.LoadOwnershipMultipliers(OWNERSHIP_MULTIPLIER_PATH);
    co_await wait;
    ownershipMultiplierList.insert(ownershipMultiplierList.end(), ownership.begin(), ownership.end());
    co_await wait;
    std::vector<AutoHeroProperties> autoHeroes = content.LoadAutoHeroes(AUTO_HERO_PROPERTIES_PATH);
    co_await wait;
    autoHeroProps.insert(autoHeroProps.end(), autoHeroes.begin(), autoHeroes.end());
    co_await wait;
    std::vector<TemplateRef> heroTemplates = templates->LoadAll(HERO_GO_PATH);
    co_await wait;
    ContentRegistry::SortVARNHeroes(*this, heroTemplates);
    co_await wait;
    ObjectPools::Build(*this);
    co_await wait;
    // The callback below writes to this local by reference. That works because the local lives in
    // the coroutine's frame, which stays alive while Init is suspended on the load.
    TemplateRef ulvoTemplate;
    co_await PreLoader::LoadRaw(std::string(ULVO_PATH),
                                [&ulvoTemplate](TemplateRef t) { ulvoTemplate = std::move(t); });
    co_await wait;
    // The template stays empty when the load delivers nothing; the main hero is then skipped, the
    // ulvo handle keeps its old value, and the rest of start-up still runs.
    if (ulvoTemplate) {
        GameObject* hero = ulvoTemplate->Instantiate(heroParent.Get());
        ulvo = hero->GetComponent<UlvoActor>();
        // The handle is empty when the instantiated template carries no UlvoActor, so the actor's
        // own set-up is called through a checked pointer.
        if (UlvoActor* actor = ulvo.Get()) actor->Init();
    }
    co_await wait;
    std::vector<Artifact> artifacts = content.LoadArtifacts();
    artifactList.insert(artifactList.end(), artifacts.begin(), artifacts.end());
    // The locked list begins as a second full copy. The two vectors are independent, so taking an
    // entry out of the locked one leaves artifactList, and the lookups by name or id that need it,
    // complete.
    lockedArtifactList.insert(lockedArtifactList.end(), artifacts.begin(), artifacts.end());
    co_await wait;
    // Enemy and boss templates are assigned, not appended, so these two lists hold exactly what
    // their folder gave. Until then GetEnemy and GetBoss return null.
    rawEnemyList = templates->LoadAll(ENEMIES_GO_PATH);
    co_await wait;
    rawBossList = templates->LoadAll(BOSS_GO_PATH);
    co_await wait;
    rawVarnHeroList = content.LoadVARNHeroes();
    // SortOwnership is a task of its own; awaiting it keeps Init from finishing before it has. It
    // runs last, when the definitions and templates loaded above are in place.
    co_await ContentRegistry::SortOwnership(*this);
    co_await wait;
}

std::optional<int32_t> ResourceManager::HeroIdFromTemplateName(std::string_view name) {
    return ContentRegistry::HeroIdFromTemplateName(name);
}

std::optional<HeroRarity> ResourceManager::HeroRarityFromTemplateName(std::string_view name) {
    return ContentRegistry::HeroRarityFromTemplateName(name);
}

// ---------------------------------------------------------------------------------------------
// Lookups (ContentRegistry, HeroRoster)

const Generator* ResourceManager::GetGenerator(std::string_view name) const {
    return ContentRegistry::GetGenerator(*this, name);
}

const OwnershipMultiplier* ResourceManager::GetOwnershipMultiplier(std::string_view name) const {
    return ContentRegistry::GetOwnershipMultiplier(*this, name);
}

const VARNHero* ResourceManager::GetRawVARNHero(int position) const {
    return ContentRegistry::GetRawVARNHero(*this, position);
}

// The id alone does not name a hero, because ids run from 1 within each rarity: id 1 can exist as
// Normal, Rare and Legendary. The rarity completes the key.
const VARNHero* ResourceManager::GetRawVARNHero(int32_t id, HeroRarity rarity) const {
    return ContentRegistry::GetRawVARNHero(*this, id, rarity);
}

const VARNHero* ResourceManager::GetRawVARNHero(std::string_view slug) const {
    return ContentRegistry::GetRawVARNHero(*this, slug);
}

int ResourceManager::GetVARNHeroCount() const { return ContentRegistry::GetVARNHeroCount(*this); }

int ResourceManager::GetVARNHeroCount(HeroRarity rarity) const {
    return ContentRegistry::GetVARNHeroCount(*this, rarity);
}

// Searches the summoned roster for a live actor, where the GetRawVARNHero overloads return
// definitions whether or not the hero has been summoned.
HeroActor* ResourceManager::GetVARNHero(int32_t id, HeroRarity rarity) const {
    return HeroRoster::Find(*this, id, rarity);
}

// Ownership has no flag of its own here: a hero counts as owned when the roster search finds its
// actor.
bool ResourceManager::IsHeroOwned(int32_t id, HeroRarity rarity) const { return GetVARNHero(id, rarity) != nullptr; }

HeroActor* ResourceManager::GetRandomVARNHero() const { return HeroRoster::PickRandom(*this); }

const Artifact* ResourceManager::GetArtifact(std::string_view name) const {
    return ContentRegistry::GetArtifact(*this, name);
}

const Artifact* ResourceManager::GetArtifact(int32_t id, ArtifactClass rank) const {
    return ContentRegistry::GetArtifact(*this, id, rank);
}

const Artifact* ResourceManager::GetArtifact(int32_t slugId) const {
    return ContentRegistry::GetArtifact(*this, slugId);
}

const Artifact* ResourceManager::GetRandomArtifact() const { return ContentRegistry::GetRandomArtifact(*this); }

const Artifact* ResourceManager::GetRandomLockedArtifact() const {
    return ContentRegistry::GetRandomLockedArtifact(*this);
}

void ResourceManager::RemoveLockedArtifact(int32_t id, ArtifactClass rank) {
    ContentRegistry::RemoveLockedArtifact(*this, id, rank);
}

int ResourceManager::GetArtifactCount() const { return ContentRegistry::GetArtifactCount(*this); }

int ResourceManager::GetArtifactCount(ArtifactClass rank) const {
    return ContentRegistry::GetArtifactCount(*this, rank);
}

// ---------------------------------------------------------------------------------------------
// Spawning (ObjectPools, EffectSpawner)

GameObject* ResourceManager::SpawnFromTemplateList(const std::vector<TemplateRef>& list) {
    // This check must precede the draw, since an empty list has no valid index. Random::Range
    // leaves out its upper bound, so 4 templates give an index from 0 to 3.
    if (list.empty()) return nullptr;
    const TemplateRef& chosen = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    return chosen->Instantiate(monsterParent.Get());
}

GameObject* ResourceManager::GetEnemy() { return SpawnFromTemplateList(rawEnemyList); }
GameObject* ResourceManager::GetBoss() { return SpawnFromTemplateList(rawBossList); }

// Draws on the pools that Init builds through ObjectPools::Build, unlike GetEnemy and GetBoss,
// which instantiate a new object per call.
GameObject* ResourceManager::SpawnFromPool(std::string_view tag, Vec3 position) {
    return ObjectPools::Spawn(*this, tag, position);
}

GameObject* ResourceManager::SpawnDamageText(bool critical) { return EffectSpawner::SpawnDamageText(*this, critical); }

void ResourceManager::SpawnShadowDamageText(const std::string& amount) {
    EffectSpawner::SpawnShadowDamageText(*this, amount);
}

void ResourceManager::SpawnSuperiorDamageText(const std::string& amount) {
    EffectSpawner::SpawnSuperiorDamageText(*this, amount);
}

void ResourceManager::SpawnExplodeParticle(Vec3 position) { EffectSpawner::SpawnExplodeParticle(*this, position); }

void ResourceManager::SpawnCoinParticle(Vec3 position, const BigInteger& money) {
    EffectSpawner::SpawnCoinParticle(*this, position, money);
}

// The shop's advert reward passes the ledger's paysItself answer as pays; a caller that leaves the
// argument out gets true.
void ResourceManager::SpawnDiamondParticle(Vec3 position, bool pays) {
    EffectSpawner::SpawnDiamondParticle(*this, position, pays);
}
void ResourceManager::SpawnCriticalParticle(Vec3 position) { EffectSpawner::SpawnCriticalParticle(*this, position); }
void ResourceManager::SpawnSummonParticle(Vec3 position) { EffectSpawner::SpawnSummonParticle(*this, position); }

void ResourceManager::SpawnAscendParticle(std::function<void()> action) {
    EffectSpawner::SpawnAscendParticle(*this, std::move(action));
}

void ResourceManager::ShowPrestigeParticle() { EffectSpawner::ShowPrestigeParticle(*this); }

// ---------------------------------------------------------------------------------------------
// The roster (HeroRoster)

void ResourceManager::AddActiveVARNHeroes(int32_t id, HeroRarity rarity, int32_t level, int32_t shard, bool onInit) {
    // The two paths must not be swapped. Grant counts 0 shards as 1, so restoring a stored hero
    // with 0 shards through it would add a shard at each start.
    if (onInit) HeroRoster::Restore(*this, id, rarity, level, shard);
    else HeroRoster::Grant(*this, id, rarity, level, shard);
}

void ResourceManager::ResetHero() { HeroRoster::Reset(*this); }

}  // namespace ulvo
