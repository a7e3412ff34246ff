/*
 * Keeps the single table of component types and finds types, and the fields within them, by name.
 * Registration during static initialisation ends in Add.
 */
#include "platform/core/component_type.h"

#include <cassert>

namespace ulvo {

const FieldInfo* ComponentType::Field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so registrations from other source files can run in whatever order
    // static initialisation picks.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    assert(!types_.contains(type->name) && "component type registered twice");
    const std::string key = type->name;
    auto [it, inserted] = types_.emplace(key, std::move(type));
    // Each type sits behind its own pointer, so this reference survives a rehash of the table.
    return *it->second;
}

}  // namespace ulvo
