#include "platform/core/field_traits.h"

namespace ulvo {

bool ReadFloats(const nlohmann::json& j, float* out, int n, const char* const* names) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < n - (n == 3 ? 1 : 0) || static_cast<int>(j.size()) > n) return false;
        for (int i = 0; i < static_cast<int>(j.size()); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i)
            if (auto it = j.find(names[i]); it != j.end()) {
                if (!it->is_number()) return false;
                out[i] = it->get<float>();
            }
        return true;
    }
    return false;
}

GameObject* ResolveReference(const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("$ref") || !j["$ref"].is_string()) {
        ctx.Error("expected {\"$ref\": \"path\"}");
        return nullptr;
    }
    const std::string path = j["$ref"].get<std::string>();
    GameObject* node = ctx.root ? ctx.root->Find(path) : nullptr;
    if (!node) ctx.Error("no node at path \"" + path + "\"");
    return node;
}

}  // namespace ulvo
