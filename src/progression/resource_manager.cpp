#include "progression/resource_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/coin_cluster.h"
#include "battle/diamond_cluster.h"
#include "battle/hero_actor.h"
#include "battle/ulvo_actor.h"
#include "content/content_loader.h"
#include "numbers/big_int_postfix.h"
#include "platform/core/random.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/gacha_manager.h"
#include "progression/hero_roster.h"
#include "progression/i_pooled_object.h"
#include "progression/roster_dump.h"
#include "ui/auto_destroy.h"
#include "ui/text_damage.h"
#include "ui/transform_extensions.h"
#include "ui/ui_manager.h"
#include "util/pre_loader.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ResourceManager)

void FieldTraits<Pool>::Read(Pool& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a pool {\"tag\", \"template\", \"size\"}");
        return;
    }
    FieldTraits<std::string>::Read(v.tag, j.value("tag", nlohmann::json("")), ctx);
    FieldTraits<std::string>::Read(v.template_, j.value("template", nlohmann::json("")), ctx);
    FieldTraits<int32_t>::Read(v.size, j.value("size", nlohmann::json(0)), ctx);
}

void ResourceManager::DescribeFields(FieldList<ResourceManager>& f) {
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
    RosterDump::Register();
}

void ResourceManager::OnDestroy() { RosterDump::Unregister(); }

// ---------------------------------------------------------------------------------------------
// Start-up

Task ResourceManager::Init() {
    const ResourceStore* store = ResourceStore::Installed();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    if (!store || !templates) co_return;
    ContentLoader content(*store);
    const auto& wait = WaitCache::FixedUpdate();

    std::vector<Generator> generators = content.LoadGenerators(GENERATOR_PATH);
    co_await wait;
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
    SortVARNHeroes(heroTemplates);
    co_await wait;
    BuildPools();
    co_await wait;
    TemplateRef ulvoTemplate;
    co_await PreLoader::LoadRaw(std::string(ULVO_PATH),
                                [&ulvoTemplate](TemplateRef t) { ulvoTemplate = std::move(t); });
    co_await wait;
    if (ulvoTemplate) {
        GameObject* hero = ulvoTemplate->Instantiate(heroParent.Get());
        ulvo = hero->GetComponent<UlvoActor>();
        if (UlvoActor* actor = ulvo.Get()) actor->Init();
    }
    co_await wait;
    std::vector<Artifact> artifacts = content.LoadArtifacts();
    artifactList.insert(artifactList.end(), artifacts.begin(), artifacts.end());
    lockedArtifactList.insert(lockedArtifactList.end(), artifacts.begin(), artifacts.end());
    co_await wait;
    rawEnemyList = templates->LoadAll(ENEMIES_GO_PATH);
    co_await wait;
    rawBossList = templates->LoadAll(BOSS_GO_PATH);
    co_await wait;
    rawVarnHeroList = content.LoadVARNHeroes();
    co_await SortOwnership();
    co_await wait;
}

Task ResourceManager::SortOwnership() {
    for (Generator& generator : generatorList) {
        const OwnershipMultiplier* own = GetOwnershipMultiplier(generator.generatorName);
        if (!own) continue;
        generator.ownershipMultiplier = own->multiplierList;
        co_await WaitCache::FixedUpdate();
    }
}

void ResourceManager::SortVARNHeroes(const std::vector<TemplateRef>& templates) {
    for (const TemplateRef& t : templates) {
        if (!HeroIdFromTemplateName(t->name())) continue;  // refused by the content check
        std::optional<HeroRarity> rarity = HeroRarityFromTemplateName(t->name());
        if (!rarity) continue;
        if (*rarity == HeroRarity::Normal) normalVarnHeroList.push_back(t);
        else if (*rarity == HeroRarity::Rare) rareVarnHeroList.push_back(t);
        else legendaryVarnHeroList.push_back(t);
    }
}

void ResourceManager::BuildPools() {
    poolDictionary.clear();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    for (const Pool& pool : pools) {
        // Duplicate tags and missing templates are refused by the content check.
        if (poolDictionary.contains(pool.tag)) continue;
        TemplateRef tpl = templates ? templates->Load(pool.template_) : nullptr;
        if (!tpl) continue;
        std::deque<Handle<GameObject>>& queue = poolDictionary[pool.tag];
        for (int32_t i = 0; i < pool.size; ++i) {
            GameObject* instance = tpl->Instantiate(poolParent.Get() ? poolParent.Get() : gameObject());
            instance->SetActive(false);
            queue.push_back(instance);
        }
    }
}

std::optional<int32_t> ResourceManager::HeroIdFromTemplateName(std::string_view name) {
    auto isLetter = [](char c) { return c == 'H' || c == 'N' || c == 'L' || c == 'R'; };
    size_t begin = 0, end = name.size();
    while (begin < end && isLetter(name[begin])) ++begin;
    while (end > begin && isLetter(name[end - 1])) --end;
    const std::string_view digits = name.substr(begin, end - begin);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int32_t id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

std::optional<HeroRarity> ResourceManager::HeroRarityFromTemplateName(std::string_view name) {
    if (name.find('N') != std::string_view::npos) return HeroRarity::Normal;
    if (name.find('R') != std::string_view::npos) return HeroRarity::Rare;
    if (name.find('L') != std::string_view::npos) return HeroRarity::Legendary;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Lookups

const Generator* ResourceManager::GetGenerator(std::string_view name) const {
    for (const Generator& g : generatorList)
        if (g.generatorName == name) return &g;
    return nullptr;
}

const OwnershipMultiplier* ResourceManager::GetOwnershipMultiplier(std::string_view name) const {
    for (const OwnershipMultiplier& o : ownershipMultiplierList)
        if (o.generatorName == name) return &o;
    return nullptr;
}

const VARNHero* ResourceManager::GetRawVARNHero(int position) const {
    if (position < 0 || position >= static_cast<int>(rawVarnHeroList.size())) return nullptr;
    return &rawVarnHeroList[static_cast<size_t>(position)];
}

const VARNHero* ResourceManager::GetRawVARNHero(int32_t id, HeroRarity rarity) const {
    for (const VARNHero& h : rawVarnHeroList)
        if (h.id == id && h.rarity == rarity) return &h;
    return nullptr;
}

const VARNHero* ResourceManager::GetRawVARNHero(std::string_view slug) const {
    for (const VARNHero& h : rawVarnHeroList)
        if (h.slug == slug) return &h;
    return nullptr;
}

int ResourceManager::GetVARNHeroCount() const { return static_cast<int>(rawVarnHeroList.size()); }

int ResourceManager::GetVARNHeroCount(HeroRarity rarity) const {
    int n = 0;
    for (const VARNHero& h : rawVarnHeroList) n += h.rarity == rarity;
    return n;
}

HeroActor* ResourceManager::GetVARNHero(int32_t id, HeroRarity rarity) const {
    for (const Handle<HeroActor>& h : activeVarnHeroList)
        if (HeroActor* actor = h.Get())
            if (actor->properties.id == id && actor->properties.rarity == rarity) return actor;
    return nullptr;
}

bool ResourceManager::IsHeroOwned(int32_t id, HeroRarity rarity) const { return GetVARNHero(id, rarity) != nullptr; }

HeroActor* ResourceManager::GetRandomVARNHero() const {
    if (activeVarnHeroList.empty()) return nullptr;
    return activeVarnHeroList[static_cast<size_t>(Random::Range(0, static_cast<int>(activeVarnHeroList.size())))].Get();
}

const Artifact* ResourceManager::GetArtifact(std::string_view name) const {
    for (const Artifact& a : artifactList)
        if (a.artifactName == name) return &a;
    return nullptr;
}

const Artifact* ResourceManager::GetArtifact(int32_t id, ArtifactClass rank) const {
    for (const Artifact& a : artifactList)
        if (a.id == id && a.rank == rank) return &a;
    return nullptr;
}

const Artifact* ResourceManager::GetArtifact(int32_t slugId) const {
    for (const Artifact& a : artifactList)
        if (a.slugId == slugId) return &a;
    return nullptr;
}

const Artifact* ResourceManager::GetRandomArtifact() const {
    if (artifactList.empty()) return nullptr;
    return &artifactList[static_cast<size_t>(Random::Range(0, static_cast<int>(artifactList.size())))];
}

const Artifact* ResourceManager::GetRandomLockedArtifact() const {
    if (lockedArtifactList.empty()) return nullptr;
    return &lockedArtifactList[static_cast<size_t>(Random::Range(0, static_cast<int>(lockedArtifactList.size())))];
}

void ResourceManager::RemoveLockedArtifact(int32_t id, ArtifactClass rank) {
    for (auto it = lockedArtifactList.begin(); it != lockedArtifactList.end(); ++it)
        if (it->id == id && it->rank == rank) {
            lockedArtifactList.erase(it);
            return;
        }
}

int ResourceManager::GetArtifactCount() const { return static_cast<int>(artifactList.size()); }

int ResourceManager::GetArtifactCount(ArtifactClass rank) const {
    int n = 0;
    for (const Artifact& a : artifactList) n += a.rank == rank;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Spawning

GameObject* ResourceManager::SpawnFromTemplateList(const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    const TemplateRef& chosen = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    return chosen->Instantiate(monsterParent.Get());
}

GameObject* ResourceManager::GetEnemy() { return SpawnFromTemplateList(rawEnemyList); }
GameObject* ResourceManager::GetBoss() { return SpawnFromTemplateList(rawBossList); }

GameObject* ResourceManager::SpawnFromPool(std::string_view tag, Vec3 position) {
    auto it = poolDictionary.find(std::string(tag));
    if (it == poolDictionary.end() || it->second.empty()) return nullptr;
    std::deque<Handle<GameObject>>& ring = it->second;
    Handle<GameObject> front = ring.front();
    ring.pop_front();
    ring.push_back(front);
    GameObject* instance = front.Get();
    if (!instance) return nullptr;
    instance->SetActive(true);
    instance->transform.SetPosition(position);
    for (const auto& c : instance->components())
        if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) pooled->OnStart();
    return instance;
}

GameObject* ResourceManager::SpawnDamageText(bool critical) {
    GameObject* text = SpawnFromPool(critical ? "TextDamageCritical" : "TextDamage", Vec3{});
    if (!text) return nullptr;
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* canvas = ui->gameCanvas.Get()) text->SetParent(canvas);
    TransformExtensions::SetY(text->transform, 1);
    TransformExtensions::SetX(text->transform, Random::Range(-0.2f, 0.2f));
    return text;
}

GameObject* ResourceManager::SpawnTextUnderGameCanvas(const TemplateRef& tpl, const std::string& amount,
                                                      bool superior) {
    if (!tpl) return nullptr;
    const std::optional<BigInteger> value = BigInteger::TryParse(amount);
    const std::string shown = value ? BigIntPostfix::ShortForm(*value) : amount;
    UIManager* ui = UIManager::Instance();
    GameObject* instance = tpl->Instantiate(ui ? ui->gameCanvas.Get() : nullptr);
    TransformExtensions::SetY(instance->transform, 1);
    if (TextDamage* text = instance->GetComponent<TextDamage>()) {
        if (superior) text->ChangeSuperiorText(shown);
        else text->ChangeText(shown);
    }
    return instance;
}

void ResourceManager::SpawnShadowDamageText(const std::string& amount) {
    SpawnTextUnderGameCanvas(textDamageShadow, amount, false);
}

void ResourceManager::SpawnSuperiorDamageText(const std::string& amount) {
    SpawnTextUnderGameCanvas(textDamageSuperior, amount, true);
}

GameObject* ResourceManager::Spawn(const TemplateRef& tpl, Vec3 position, GameObject* parent) {
    if (!tpl) return nullptr;
    GameObject* instance = tpl->Instantiate(parent);
    instance->transform.SetPosition(position);
    return instance;
}

namespace {

// Bursts leave through their timed remover (one is added when the template has none).
void RemoveAfter(GameObject* burst, int ms) {
    if (!burst) return;
    AutoDestroy* remover = burst->GetComponent<AutoDestroy>();
    if (!remover) remover = burst->AddComponent<AutoDestroy>();
    remover->Init(ms, nullptr);
}

}  // namespace

void ResourceManager::SpawnExplodeParticle(Vec3 position) {
    RemoveAfter(Spawn(enemyExplodeParticle, position, poolParent.Get()), 500);
}

void ResourceManager::SpawnCoinParticle(Vec3 position, const BigInteger& money) {
    if (GameObject* cluster = Spawn(coinExplodeParticle, position, poolParent.Get()))
        if (auto* coins = cluster->GetComponent<CoinCluster>()) coins->Init(position.xy(), money);
}

void ResourceManager::SpawnDiamondParticle(Vec3 position) {
    if (GameObject* cluster = Spawn(diamondExplodeParticle, position, poolParent.Get()))
        if (auto* diamonds = cluster->GetComponent<DiamondCluster>()) diamonds->Init();
}

void ResourceManager::SpawnCriticalParticle(Vec3 position) {
    Spawn(criticalExplodeParticle, position, poolParent.Get());
}

void ResourceManager::SpawnSummonParticle(Vec3 position) {
    RemoveAfter(Spawn(summonParticle, position, poolParent.Get()), 700);
}

void ResourceManager::SpawnAscendParticle(std::function<void()> action) {
    UIManager* ui = UIManager::Instance();
    if (!ascendParticle) return;
    GameObject* burst = ascendParticle->Instantiate(ui ? ui->masterCanvas.Get() : nullptr);
    AutoDestroy* remover = burst->GetComponent<AutoDestroy>();
    if (!remover) remover = burst->AddComponent<AutoDestroy>();
    remover->Init(2000, std::move(action));
}

void ResourceManager::ShowPrestigeParticle() {
    auto show = [](Handle<ResourceManager> self) -> Task {
        ResourceManager* registry = self.Get();
        if (!registry || !registry->ascendParticle) co_return;
        UIManager* ui = UIManager::Instance();
        Handle<GameObject> burst = registry->ascendParticle->Instantiate(ui ? ui->masterCanvas.Get() : nullptr);
        co_await WaitCache::Seconds(1.3f);
        if (GameObject* b = burst.Get()) Destroy(b);
    };
    StartTask(show(this));
}

void ResourceManager::AddActiveVARNHeroes(int32_t id, HeroRarity rarity, int32_t level, int32_t shard, bool onInit) {
    if (onInit) HeroRoster::Restore(*this, id, rarity, level, shard);
    else HeroRoster::Grant(*this, id, rarity, level, shard);
}

void ResourceManager::ResetHero() { HeroRoster::Reset(*this); }

}  // namespace ulvo
