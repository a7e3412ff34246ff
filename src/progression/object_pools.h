// The object pools of the registry: a ring of inactive copies made in advance for each tag of
// ResourceManager::pools, handed out in turn, so frequent effects cost no instantiation.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "model/pool.h"
#include "platform/core/field_traits.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class GameObject;
class ResourceManager;

// A pool entry in a template: {"tag", "template", "size"}.
template <>
struct FieldTraits<Pool> {
    static constexpr bool kHasReferences = false;
    static void Read(Pool& v, const nlohmann::json& j, FieldReadContext& ctx);
};

class ObjectPools {
public:
    // Start-up: size inactive copies of each pool's template under the pool parent (the
    // registry's own object when there is none), by tag into poolDictionary.
    static void Build(ResourceManager& registry);
    // The oldest copy of tag's ring, switched on at position and reset (IPooledObject::OnStart);
    // it goes to the back of the ring. Nothing for a tag no pool has.
    static GameObject* Spawn(ResourceManager& registry, std::string_view tag, Vec3 position);
};

}  // namespace ulvo
