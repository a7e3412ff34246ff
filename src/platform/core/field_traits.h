// How a component field of each C++ type is read from template JSON and re-pointed after a clone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector_math.h"
#include "util/enum_names.h"

namespace ulvo {

class TemplateLibrary;

struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What reading a template needs: where references start, where other templates come from,
// and where problems are reported.
struct FieldReadContext {
    GameObject* root = nullptr;
    TemplateLibrary* templates = nullptr;
    std::string where;
    std::vector<std::string> errors;
    void Error(std::string_view message) { errors.push_back(where + ": " + std::string(message)); }
};

// Maps each object of a cloned tree to its copy.
struct RemapTable {
    std::unordered_map<uint64_t, Object*> copies;
    Object* Find(ObjectId id) const {
        auto it = copies.find(id.Key());
        return it == copies.end() ? nullptr : it->second;
    }
};

template <typename T, typename Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr bool kHasReferences = false;
    static void Read(bool& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0;
        else ctx.Error("expected a boolean");
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasReferences = false;
    static void Read(T& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (j.is_number()) v = j.get<T>();
        else ctx.Error("expected a number");
    }
    static float* FloatAt(T& v, int sub) {
        if constexpr (std::is_same_v<T, float>) return sub == 0 ? &v : nullptr;
        else return nullptr;
    }
};

// Enumerations read from their number or, when they declare their names (util/enum_names.h),
// from a member's name; a named enumeration takes only the numbers of its members.
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHasReferences = false;
    static void Read(E& v, const nlohmann::json& j, FieldReadContext& ctx) {
        std::optional<E> read;
        if constexpr (NamedEnum<E>) {
            if (j.is_number_integer()) read = EnumFromValue<E>(j.get<int64_t>());
            else if (j.is_string()) read = ParseEnum<E>(j.get<std::string>());
        } else if (j.is_number_integer()) {
            read = static_cast<E>(j.get<int64_t>());
        }
        if (read) v = *read;
        else ctx.Error("unknown enumeration value " + j.dump());
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool kHasReferences = false;
    static void Read(std::string& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Error("expected a text");
    }
};

// Reads n numbers from [a, b, ...] or {"x": a, "y": b, ...}.
bool ReadFloats(const nlohmann::json& j, float* out, int n, const char* const* names);

template <>
struct FieldTraits<Vec2> {
    static constexpr bool kHasReferences = false;
    static void Read(Vec2& v, const nlohmann::json& j, FieldReadContext& ctx) {
        static const char* const names[] = {"x", "y"};
        if (!ReadFloats(j, &v.x, 2, names)) ctx.Error("expected [x, y]");
    }
    static float* FloatAt(Vec2& v, int sub) { return sub == 0 ? &v.x : sub == 1 ? &v.y : nullptr; }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool kHasReferences = false;
    static void Read(Vec3& v, const nlohmann::json& j, FieldReadContext& ctx) {
        static const char* const names[] = {"x", "y", "z"};
        if (!ReadFloats(j, &v.x, 3, names)) ctx.Error("expected [x, y, z]");
    }
    static float* FloatAt(Vec3& v, int sub) { return sub == 0 ? &v.x : sub == 1 ? &v.y : sub == 2 ? &v.z : nullptr; }
};

// Colours read from [r, g, b] or [r, g, b, a] in 0..1, or from "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& j, Color& out);

template <>
struct FieldTraits<Color> {
    static constexpr bool kHasReferences = false;
    static void Read(Color& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (!ReadColor(j, v)) ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
    }
    static float* FloatAt(Color& v, int sub) {
        return sub == 0 ? &v.r : sub == 1 ? &v.g : sub == 2 ? &v.b : sub == 3 ? &v.a : nullptr;
    }
};

// The node a {"$ref": "path"} names, relative to the root of the tree being read.
GameObject* ResolveReference(const nlohmann::json& j, FieldReadContext& ctx);

template <typename T>
struct FieldTraits<Handle<T>> {
    static constexpr bool kHasReferences = true;
    static void Read(Handle<T>& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        GameObject* node = ResolveReference(j, ctx);
        if (!node) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            v = node;
        } else {
            T* component = node->GetComponent<T>();
            if (!component) ctx.Error("node " + node->Path() + " has no component of the referenced type");
            v = component;
        }
    }
    static void Remap(Handle<T>& v, const RemapTable& table) {
        if (Object* copy = table.Find(v.Id())) v = static_cast<T*>(copy);
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool kHasReferences = FieldTraits<T>::kHasReferences;
    static void Read(std::vector<T>& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return;
        }
        v.clear();
        v.reserve(j.size());
        for (const auto& item : j) {
            T element{};
            FieldTraits<T>::Read(element, item, ctx);
            v.push_back(std::move(element));
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (FieldTraits<T>::kHasReferences)
            for (T& element : v) FieldTraits<T>::Remap(element, table);
    }
};

}  // namespace ulvo
