/*
 * Places short-lived effects in the scene, some from the pools and the others as fresh copies of
 * the registry's templates. The plain damage number is the pooled one; bursts and the other two
 * numbers are instantiated per call. Removal takes different paths: some bursts get a timed
 * AutoDestroy, the prestige burst is destroyed by its own task, and coin and diamond clusters are
 * handed to their own component. An absent template means no effect and no error, so the helpers
 * pass null along and test for it.
 */
#include "progression/effect_spawner.h"

#include "battle/coin_cluster.h"
#include "battle/diamond_cluster.h"
#include "numbers/big_int_postfix.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/random.h"
#include "platform/task/wait_cache.h"
#include "progression/object_pools.h"
#include "progression/resource_manager.h"
#include "ui/auto_destroy.h"
#include "ui/text_damage.h"
#include "ui/transform_extensions.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// Null for an empty template reference; callers pass the result on to RemoveAfter or test it
// before use.
GameObject* Spawn(const TemplateRef& tpl, Vec3 position, GameObject* parent) {
    if (!tpl) return nullptr;
    GameObject* instance = tpl->Instantiate(parent);
    instance->transform.SetPosition(position);
    return instance;
}

// Bursts leave through their timed remover (one is added when the template has none).
void RemoveAfter(GameObject* burst, int ms, std::function<void()> action = nullptr) {
    // Accepts null, so the result of Spawn can be passed in unchecked.
    if (!burst) return;
    AutoDestroy* remover = burst->GetComponent<AutoDestroy>();
    if (!remover) remover = burst->AddComponent<AutoDestroy>();
    // Called for a remover that came with the template as well as for an added one, so ms and
    // action reach either.
    remover->Init(ms, std::move(action));
}

// The world-space canvas of the floating numbers.
GameObject* GameCanvas() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->gameCanvas.Get() : nullptr;
}

// The canvas over all the others, where the ascension shows.
GameObject* MasterCanvas() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->masterCanvas.Get() : nullptr;
}

// Shared by the shadow and superior numbers; superior selects which of TextDamage's two setters
// receives the text.
GameObject* SpawnTextUnderGameCanvas(const TemplateRef& tpl, const std::string& amount, bool superior) {
    if (!tpl) return nullptr;
    // Text that does not parse as a number is shown exactly as it came instead of being dropped.
    const std::optional<BigInteger> value = BigInteger::TryParse(amount);
    const std::string shown = value ? BigIntPostfix::ShortForm(*value) : amount;
    GameObject* instance = tpl->Instantiate(GameCanvas());
    TransformExtensions::SetY(instance->transform, 1);
    if (TextDamage* text = instance->GetComponent<TextDamage>()) {
        if (superior) text->ChangeSuperiorText(shown);
        else text->ChangeText(shown);
    }
    return instance;
}

}  // namespace

// Only fetches and places the number; the amount is not written here, so the caller puts it on the
// returned object. Null when the ring is absent or empty, or its next copy is gone.
GameObject* EffectSpawner::SpawnDamageText(ResourceManager& registry, bool critical) {
    GameObject* text = ObjectPools::Spawn(registry, critical ? "TextDamageCritical" : "TextDamage", Vec3{});
    if (!text) return nullptr;
    // Pool copies start under the pool parent. Without a canvas the number stays under whatever
    // parent it has.
    if (GameObject* canvas = GameCanvas()) text->SetParent(canvas);
    TransformExtensions::SetY(text->transform, 1);
    // A new offset on each call, so numbers spawned in a row do not all share one X.
    TransformExtensions::SetX(text->transform, Random::Range(-0.2f, 0.2f));
    return text;
}

void EffectSpawner::SpawnShadowDamageText(ResourceManager& registry, const std::string& amount) {
    SpawnTextUnderGameCanvas(registry.textDamageShadow, amount, false);
}

void EffectSpawner::SpawnSuperiorDamageText(ResourceManager& registry, const std::string& amount) {
    SpawnTextUnderGameCanvas(registry.textDamageSuperior, amount, true);
}

void EffectSpawner::SpawnExplodeParticle(ResourceManager& registry, Vec3 position) {
    RemoveAfter(Spawn(registry.enemyExplodeParticle, position, registry.poolParent.Get()), 500);
}

void EffectSpawner::SpawnCoinParticle(ResourceManager& registry, Vec3 position, const BigInteger& money) {
    // The money travels with the cluster and nothing is credited here. Init gets only x and y of
    // the position.
    if (GameObject* cluster = Spawn(registry.coinExplodeParticle, position, registry.poolParent.Get()))
        if (auto* coins = cluster->GetComponent<CoinCluster>()) coins->Init(position.xy(), money);
}

void EffectSpawner::SpawnDiamondParticle(ResourceManager& registry, Vec3 position, bool pays) {
    if (GameObject* cluster = Spawn(registry.diamondExplodeParticle, position, registry.poolParent.Get()))
        if (auto* diamonds = cluster->GetComponent<DiamondCluster>()) diamonds->Init(pays);
}

void EffectSpawner::SpawnCriticalParticle(ResourceManager& registry, Vec3 position) {
    Spawn(registry.criticalExplodeParticle, position, registry.poolParent.Get());
}

void EffectSpawner::SpawnSummonParticle(ResourceManager& registry, Vec3 position) {
    RemoveAfter(Spawn(registry.summonParticle, position, registry.poolParent.Get()), 700);
}

void EffectSpawner::SpawnAscendParticle(ResourceManager& registry, std::function<void()> action) {
    // Returning here also means that action is never handed on, so it does not run without a
    // template.
    if (!registry.ascendParticle) return;
    RemoveAfter(registry.ascendParticle->Instantiate(MasterCanvas()), 2000, std::move(action));
}

void EffectSpawner::ShowPrestigeParticle(ResourceManager& registry) {
    // The lambda captures nothing and takes the handle as a parameter: a coroutine keeps its
    // parameters in its own frame, whereas captures would live in the lambda object, which is gone
    // once ShowPrestigeParticle returns.
    auto show = [](Handle<ResourceManager> self) -> Task {
        ResourceManager* registry = self.Get();
        if (!registry || !registry->ascendParticle) co_return;
        // Held by handle across the wait, since the burst may be destroyed by something else in
        // those 1.3 s; Get then yields null and the Destroy is skipped.
        Handle<GameObject> burst = registry->ascendParticle->Instantiate(MasterCanvas());
        co_await WaitCache::Seconds(1.3f);
        if (GameObject* b = burst.Get()) Destroy(b);
    };
    registry.StartTask(show(&registry));
}

}  // namespace ulvo
