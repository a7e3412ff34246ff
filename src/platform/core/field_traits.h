// How a component field of each C++ type is read from template JSON and re-pointed after a clone.
// Only the JSON declarations are seen here: what reads a JSON value lives in field_traits.cpp, so
// that component headers stay light.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector_math.h"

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

// The pieces that look inside a JSON value. Each returns false (or nothing) for a value of
// another kind.
bool ReadBool(const nlohmann::json& j, bool& out);            // true/false, or a number (non-zero is true)
bool ReadInteger(const nlohmann::json& j, int64_t& out);      // any number, cut to a whole one
bool ReadWholeNumber(const nlohmann::json& j, int64_t& out);  // a number written without a fraction
bool ReadNumber(const nlohmann::json& j, double& out);
std::optional<std::string> ReadText(const nlohmann::json& j);
bool IsNull(const nlohmann::json& j);
std::string JsonText(const nlohmann::json& j);
// Calls read for every element of a list, in order.
bool ReadList(const nlohmann::json& j, const std::function<void(const nlohmann::json&)>& read);
size_t ListSize(const nlohmann::json& j);

template <>
struct FieldTraits<bool> {
    static constexpr bool kHasReferences = false;
    static void Read(bool& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (!ReadBool(j, v)) ctx.Error("expected a boolean");
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasReferences = false;
    static void Read(T& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if constexpr (std::is_integral_v<T>) {
            int64_t number = 0;
            if (ReadInteger(j, number)) v = static_cast<T>(number);
            else ctx.Error("expected a number");
        } else {
            double number = 0;
            if (ReadNumber(j, number)) v = static_cast<T>(number);
            else ctx.Error("expected a number");
        }
    }
    static float* FloatAt(T& v, int sub) {
        if constexpr (std::is_same_v<T, float>) return sub == 0 ? &v : nullptr;
        else return nullptr;
    }
};

// Enumerations read from their number or, when they declare their names (platform/core/enum_names.h),
// from a member's name; a named enumeration takes only the numbers of its members.
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHasReferences = false;
    static void Read(E& v, const nlohmann::json& j, FieldReadContext& ctx) {
        std::optional<E> read;
        int64_t number = 0;
        const bool isNumber = ReadWholeNumber(j, number);
        if constexpr (NamedEnum<E>) {
            if (isNumber) read = EnumFromValue<E>(number);
            else if (std::optional<std::string> name = ReadText(j)) read = ParseEnum<E>(*name);
        } else if (isNumber) {
            read = static_cast<E>(number);
        }
        if (read) v = *read;
        else ctx.Error("unknown enumeration value " + JsonText(j));
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool kHasReferences = false;
    static void Read(std::string& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (std::optional<std::string> text = ReadText(j)) v = std::move(*text);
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
        if (IsNull(j)) {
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
        std::vector<T> read;
        read.reserve(ListSize(j));
        const bool isList = ReadList(j, [&](const nlohmann::json& item) {
            T element{};
            FieldTraits<T>::Read(element, item, ctx);
            read.push_back(std::move(element));
        });
        if (isList) v = std::move(read);
        else ctx.Error("expected a list");
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (FieldTraits<T>::kHasReferences)
            for (T& element : v) FieldTraits<T>::Remap(element, table);
    }
};

}  // namespace ulvo
