/*
 * Prepares copies of frequently used templates and hands them out in rotation. Build has to run
 * before Spawn, as it fills the registry's poolDictionary that Spawn looks tags up in. Copies are
 * never returned by the user: a ring simply comes round again, so with a size of 3 the fourth
 * spawn takes the first copy back even if it is still on show.
 */
#include "progression/object_pools.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "progression/i_pooled_object.h"
#include "progression/resource_manager.h"

namespace ulvo {

// Absent keys read as an empty tag, an empty template and size 0. Anything but an object is
// reported and leaves v unchanged.
void FieldTraits<Pool>::Read(Pool& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a pool {\"tag\", \"template\", \"size\"}");
        return;
    }
    FieldTraits<std::string>::Read(v.tag, j.value("tag", nlohmann::json("")), ctx);
    FieldTraits<std::string>::Read(v.template_, j.value("template", nlohmann::json("")), ctx);
    FieldTraits<int32_t>::Read(v.size, j.value("size", nlohmann::json(0)), ctx);
}

void ObjectPools::Build(ResourceManager& registry) {
    registry.poolDictionary.clear();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    GameObject* parent = registry.poolParent.Get() ? registry.poolParent.Get() : registry.gameObject();
    for (const Pool& pool : registry.pools) {
        // Duplicate tags and missing templates are refused by the content check.
        if (registry.poolDictionary.contains(pool.tag)) continue;
        TemplateRef tpl = templates ? templates->Load(pool.template_) : nullptr;
        // Skipped before the dictionary entry is created, so Spawn finds no such tag and returns
        // null.
        if (!tpl) continue;
        // The entry exists even for size 0; Spawn's test for an empty ring covers that case.
        std::deque<Handle<GameObject>>& queue = registry.poolDictionary[pool.tag];
        for (int32_t i = 0; i < pool.size; ++i) {
            GameObject* instance = tpl->Instantiate(parent);
            instance->SetActive(false);
            queue.push_back(instance);
        }
    }
}

GameObject* ObjectPools::Spawn(ResourceManager& registry, std::string_view tag, Vec3 position) {
    auto it = registry.poolDictionary.find(std::string(tag));
    if (it == registry.poolDictionary.end() || it->second.empty()) return nullptr;
    std::deque<Handle<GameObject>>& ring = it->second;
    // Front goes to back: A, B, C becomes B, C, A, and A is handed out.
    Handle<GameObject> front = ring.front();
    ring.pop_front();
    ring.push_back(front);
    GameObject* instance = front.Get();
    // The ring has already turned, so the handle of a destroyed copy costs its own turn and the
    // next call moves on.
    if (!instance) return nullptr;
    instance->SetActive(true);
    instance->transform.SetPosition(position);
    // Runs last, so each OnStart sees its object active and in position. Components without the
    // interface are passed over.
    for (const auto& c : instance->components())
        if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) pooled->OnStart();
    return instance;
}

}  // namespace ulvo
