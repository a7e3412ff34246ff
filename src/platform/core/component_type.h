// Reflection of component types: a factory, a copier and the fields a template may set.
//
// A component declares itself once:
//   class Spinner : public Component {
//       ULVO_COMPONENT(Spinner)
//   public:
//       float speed = 5;
//       Handle<GameObject> pivot;
//       static void DescribeFields(FieldList<Spinner>& f) { f("speed", &Spinner::speed); f("pivot", &Spinner::pivot); }
//   };
// and registers in its .cpp with ULVO_REGISTER_COMPONENT(Spinner). Templates then name it by "type".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/field_traits.h"

namespace ulvo {

class Component;

// One settable field of a component type.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> read;
    // Re-points references after a tree was cloned; empty for fields without references.
    std::function<void(Component&, const RemapTable&)> remap;
    // Address of a float inside the field (sub-element for vectors and colours), for animation tracks.
    std::function<float*(Component&, int)> floatAt;
    std::function<bool*(Component&)> boolAt;
};

class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    bool hasReferences = false;

    const FieldInfo* Field(std::string_view fieldName) const;
};

// Collects the fields of T during registration.
template <typename T>
class FieldList {
public:
    explicit FieldList(ComponentType& type) : type_(type) {}

    // member may belong to T or to one of its bases.
    template <typename M, typename Owner>
    requires std::is_base_of_v<Owner, T>
    void operator()(const char* name, M Owner::*member) {
        FieldInfo info;
        info.name = name;
        info.read = [member](Component& c, const nlohmann::json& value, FieldReadContext& ctx) {
            FieldTraits<M>::Read(static_cast<T&>(c).*member, value, ctx);
        };
        if constexpr (FieldTraits<M>::kHasReferences) {
            info.remap = [member](Component& c, const RemapTable& table) {
                FieldTraits<M>::Remap(static_cast<T&>(c).*member, table);
            };
            type_.hasReferences = true;
        }
        if constexpr (requires(M & m) { FieldTraits<M>::FloatAt(m, 0); }) {
            info.floatAt = [member](Component& c, int sub) {
                return FieldTraits<M>::FloatAt(static_cast<T&>(c).*member, sub);
            };
        }
        if constexpr (std::is_same_v<M, bool>) {
            info.boolAt = [member](Component& c) { return &(static_cast<T&>(c).*member); };
        }
        type_.fields.push_back(std::move(info));
    }

private:
    ComponentType& type_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    const ComponentType* Find(std::string_view name) const;

    template <typename T>
    static const ComponentType& Register(const char* name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->create = [] { return std::unique_ptr<Component>(new T()); };
        type->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        if constexpr (requires(FieldList<T> & f) { T::DescribeFields(f); }) {
            FieldList<T> list(*type);
            T::DescribeFields(list);
        }
        return Get().Add(std::move(type));
    }

private:
    const ComponentType& Add(std::unique_ptr<ComponentType> type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>, TransparentStringHash, std::equal_to<>> types_;
};

}  // namespace ulvo

// Inside the class body of a component.
#define ULVO_COMPONENT(T)                                                       \
public:                                                                         \
    static const ::ulvo::ComponentType& StaticType();                           \
    const ::ulvo::ComponentType& Type() const override { return StaticType(); } \
                                                                                \
private:

// In the component's .cpp, inside namespace ulvo.
#define ULVO_REGISTER_COMPONENT(T)                                                             \
    const ::ulvo::ComponentType& T::StaticType() {                                             \
        static const ::ulvo::ComponentType& type = ::ulvo::ComponentRegistry::Register<T>(#T); \
        return type;                                                                           \
    }                                                                                          \
    [[maybe_unused]] static const bool ulvoRegistered_##T = (T::StaticType(), true);
