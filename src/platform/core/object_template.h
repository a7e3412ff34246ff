// Scene-object templates: JSON node trees loaded once into a prototype, instantiated by cloning.
//
// A template file (NAME.tpl.json) holds one node:
//   { "active": true, "tag": "Coin", "layer": 8, "position": [0, 1, 0], "scale": [1, 1, 1], "rotation": 0,
//     "components": [ { "type": "Spinner", "speed": 90, "pivot": { "$ref": "Body/Pivot" } } ],
//     "children": [ { "name": "Body", ... } ] }
// "$ref" paths name nodes of the same tree from its root; "$template" names another template asset.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/field_traits.h"
#include "platform/core/game_object.h"

namespace ulvo {

class ResourceStore;

class ObjectTemplate {
public:
    ObjectTemplate(std::string path, std::unique_ptr<GameObject> prototype);

    // Asset path without extension; the last part is the template's name.
    const std::string& path() const { return path_; }
    const std::string& name() const { return prototype_->name; }
    const GameObject& prototype() const { return *prototype_; }

    // A live copy under parent (the active scene's top when null), named as the template.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Builds a template from a node; problems are appended to errors and give nullptr.
    static std::shared_ptr<const ObjectTemplate> FromJson(const nlohmann::json& node, std::string path,
                                                          TemplateLibrary* library, std::vector<std::string>& errors);

private:
    std::string path_;
    std::unique_ptr<GameObject> prototype_;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// Loads templates through the resource store and keeps each one once.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const ResourceStore& store);

    // The library the running program uses; set at start-up.
    static TemplateLibrary* Installed();
    static void Install(TemplateLibrary* library);

    // The template at path (no extension); nullptr, with one log line per problem, when it is
    // missing or malformed.
    TemplateRef Load(std::string_view path);
    // Every template under folder, in file-name order; broken ones are logged and skipped.
    std::vector<TemplateRef> LoadAll(std::string_view folder);

    const ResourceStore& store() const { return store_; }
    // Every problem logged so far, oldest first, each starting with the file's name. A broken
    // template is reported each time it is asked for, since only sound ones are kept.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    TemplateRef LoadEntry(const struct AssetEntry& entry);
    void Report(std::string problem);

    const ResourceStore& store_;
    std::unordered_map<std::string, TemplateRef> cache_;
    std::set<std::string> loading_;
    std::vector<std::string> problems_;
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr bool kHasReferences = false;
    static void Read(TemplateRef& v, const nlohmann::json& j, FieldReadContext& ctx);
};

}  // namespace ulvo
