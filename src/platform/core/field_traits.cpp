/*
 * Holds the JSON side of field reading, so that the templates in the header need only declarations
 * of the JSON type. The readers report a value of the wrong kind through their return value, and
 * the FieldTraits callers turn that into an error in the read context. ResolveReference differs:
 * it records its own error, so a null result needs no second message.
 */
#include "platform/core/field_traits.h"

#include <nlohmann/json.hpp>

namespace ulvo {

bool ReadBool(const nlohmann::json& j, bool& out) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number()) out = j.get<double>() != 0;
    else return false;
    return true;
}

bool ReadInteger(const nlohmann::json& j, int64_t& out) {
    if (!j.is_number()) return false;
    // The conversion drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    out = j.get<int64_t>();
    return true;
}

bool ReadWholeNumber(const nlohmann::json& j, int64_t& out) {
    // The test is on how the number was written, so 2 passes while 2.0, stored as a float, is
    // refused.
    if (!j.is_number_integer()) return false;
    out = j.get<int64_t>();
    return true;
}

bool ReadNumber(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

std::optional<std::string> ReadText(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    return j.get<std::string>();
}

bool IsNull(const nlohmann::json& j) { return j.is_null(); }

std::string JsonText(const nlohmann::json& j) { return j.dump(); }

bool ReadList(const nlohmann::json& j, const std::function<void(const nlohmann::json&)>& read) {
    if (!j.is_array()) return false;
    // A callback cannot stop the loop, so one bad element does not hide errors in later ones.
    for (const nlohmann::json& item : j) read(item);
    return true;
}

size_t ListSize(const nlohmann::json& j) { return j.is_array() ? j.size() : 0; }

bool ReadFloats(const nlohmann::json& j, float* out, int n, const char* const* names) {
    if (j.is_array()) {
        // Three-part values may leave out the last number: with n = 3, sizes 2 and 3 pass, and [4,
        // 5] sets x and y while z keeps its earlier value. With n = 2 the size must be exactly 2.
        if (static_cast<int>(j.size()) < n - (n == 3 ? 1 : 0) || static_cast<int>(j.size()) > n) return false;
        for (int i = 0; i < static_cast<int>(j.size()); ++i) {
            if (!j[i].is_number()) return false;
            // Numbers are stored as they are read, so a failure at a later element leaves the
            // earlier ones changed.
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        // Names absent from the object keep their current values, so {"y": 2} changes y alone;
        // unknown names are ignored.
        for (int i = 0; i < n; ++i)
            if (auto it = j.find(names[i]); it != j.end()) {
                if (!it->is_number()) return false;
                out[i] = it->get<float>();
            }
        return true;
    }
    return false;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-number colour is opaque. Parsing into a local array leaves
        // out untouched when an element is refused.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!j.is_string()) return false;
    const std::string text = j.get<std::string>();
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned channels[4] = {0, 0, 0, 255};
    // Each pass takes two digits after the '#': 7 characters give three channels and leave alpha
    // at 255, 9 characters give four.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char ch = text[k];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) return false;
            // For "80" the value goes from 8 to 8 * 16 + 0 = 128, which ToColor turns into about
            // 0.502.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = value;
    }
    out = Color32{static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                  static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])}
              .ToColor();
    return true;
}

GameObject* ResolveReference(const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("$ref") || !j["$ref"].is_string()) {
        ctx.Error("expected {\"$ref\": \"path\"}");
        return nullptr;
    }
    const std::string path = j["$ref"].get<std::string>();
    // A missing root is reported just like a path that matches no node.
    GameObject* node = ctx.root ? ctx.root->Find(path) : nullptr;
    if (!node) ctx.Error("no node at path \"" + path + "\"");
    return node;
}

}  // namespace ulvo
