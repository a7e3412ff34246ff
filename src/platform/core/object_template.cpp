/*
 * Turns JSON node trees into prototypes that live outside any scene, and caches the sound ones by
 * path. Building takes two passes: nodes and components are created first, then component fields
 * are read, when every node they could name exists. Problems are gathered rather than ending the
 * work at the first, and a single one makes the template fail. A field can name another template,
 * which leads back into the library while the outer load is still running.
 */
#include "platform/core/object_template.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/component_type.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// Not owned: whoever installs a library must keep it alive while it is installed.
TemplateLibrary* g_installed = nullptr;

// A component whose fields wait for the second pass. Both pointers are borrowed, from the node
// tree and from the parsed JSON, so those must outlive the pending list.
struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
};

// A key missing from this set is reported as unknown, so a new node key must be added here as well
// as read below.
const std::set<std::string, std::less<>> kNodeKeys = {"name",  "active",   "tag",        "layer",   "position",
                                                      "scale", "rotation", "components", "children"};

// The message of a JSON type mismatch without the library's "[json.exception...] " prefix.
std::string WrongType(const nlohmann::json::exception& e) {
    const std::string_view what = e.what();
    const size_t end = what.find("] ");
    // Skips the bracket and the space, so "[json.exception.type_error.302] type must be string"
    // becomes "type must be string". The text is copied because the view points into the
    // exception.
    return std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

// A node key read through its field reader, so that a value of the wrong type is reported.
template <typename T>
void ReadNodeKey(const nlohmann::json& j, std::string_view key, T& out, std::string_view node, FieldReadContext& ctx) {
    const auto it = j.find(key);
    // An absent key leaves out untouched, so the value the caller put there serves as the default.
    if (it == j.end()) return;
    ctx.where = fmt::format("node {}: {}", node, key);
    FieldTraits<T>::Read(out, *it, ctx);
}

// A list key; a value that is not a list is reported and read as empty.
const nlohmann::json* ListKey(const nlohmann::json& j, std::string_view key, std::string_view node,
                              FieldReadContext& ctx) {
    const auto it = j.find(key);
    if (it == j.end()) return nullptr;
    // Points into the caller's JSON. Null stands for both an absent key and a wrong type, and only
    // the latter is reported.
    if (it->is_array()) return &*it;
    ctx.where = fmt::format("node {}: {}", node, key);
    ctx.Error("expected a list");
    return nullptr;
}

void ReadPlacement(GameObject& node, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.contains("position")) {
        Vec3 p;
        ReadNodeKey(j, "position", p, node.name, ctx);
        node.transform.SetLocalPosition(p);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s{1, 1, 1};
        // A single number scales all axes alike: 2 gives {2, 2, 2}.
        if (it->is_number()) s = {it->get<float>(), it->get<float>(), it->get<float>()};
        else ReadNodeKey(j, "scale", s, node.name, ctx);
        node.transform.SetLocalScale(s);
    }
    if (j.contains("rotation")) {
        float degrees = 0;
        ReadNodeKey(j, "rotation", degrees, node.name, ctx);
        node.transform.SetLocalRotation(degrees);
    }
}

// Builds a node and its subtree without a scene, so adding components runs no lifecycle. It
// returns null only when the node isn't a JSON object; other problems are reported and the build
// goes on, so that one load shows as many as possible.
std::unique_ptr<GameObject> BuildNode(const nlohmann::json& j, const std::string& fallbackName, FieldReadContext& ctx,
                                      std::vector<PendingFields>& pending) {
    if (!j.is_object()) {
        ctx.where = fmt::format("node {}", fallbackName);
        ctx.Error("a node must be a JSON object");
        return nullptr;
    }
    std::string name = fallbackName;
    ReadNodeKey(j, "name", name, fallbackName, ctx);
    auto node = std::make_unique<GameObject>(name);
    // Set again because ReadNodeKey left the "name" key in it; the errors below concern the node
    // as a whole.
    ctx.where = fmt::format("node {}", name);
    for (const auto& [key, value] : j.items())
        if (!kNodeKeys.contains(key)) ctx.Error(fmt::format("unknown key \"{}\"", key));
    ReadNodeKey(j, "tag", node->tag, name, ctx);
    ReadNodeKey(j, "layer", node->layer, name, ctx);
    bool active = true;
    ReadNodeKey(j, "active", active, name, ctx);
    if (!active) node->SetActive(false);
    ReadPlacement(*node, j, ctx);
    if (const nlohmann::json* components = ListKey(j, "components", name, ctx)) {
        for (const auto& componentJson : *components) {
            std::string type;
            ctx.where = fmt::format("node {}", name);
            if (!componentJson.is_object()) {
                ctx.Error("a component must be a JSON object");
                continue;
            }
            ReadNodeKey(componentJson, "type", type, name, ctx);
            const ComponentType* info = ComponentRegistry::Get().Find(type);
            if (!info) {
                ctx.where = fmt::format("node {}", name);
                ctx.Error(fmt::format("unknown component type \"{}\"", type));
                continue;
            }
            // Only created here. Its fields may refer to nodes that aren't built yet, so reading
            // them is put off.
            Component* c = node->AddComponent(info->create());
            pending.push_back({c, &componentJson, fmt::format("node {}: {}", name, type)});
        }
    }
    if (const nlohmann::json* children = ListKey(j, "children", name, ctx)) {
        for (const auto& childJson : *children) {
            std::unique_ptr<GameObject> child = BuildNode(childJson, "GameObject", ctx, pending);
            // BuildNode has already reported the reason, and the siblings are still worth
            // checking.
            if (!child) continue;
            GameObject* raw = child.get();
            raw->AttachDetached(node.get(), std::move(child));
        }
    }
    return node;
}

void ReadFields(const PendingFields& p, FieldReadContext& ctx) {
    const ComponentType& type = p.component->Type();
    for (const auto& [key, value] : p.fields->items()) {
        // Already used by BuildNode to choose the component type.
        if (key == "type") continue;
        ctx.where = fmt::format("{}.{}", p.where, key);
        // Belongs to every component rather than to a type's field list, so it is handled before
        // the lookup.
        if (key == "enabled") {
            bool enabled = true;
            FieldTraits<bool>::Read(enabled, value, ctx);
            p.component->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type.Field(key);
        if (!field) {
            ctx.Error("unknown field");
            continue;
        }
        // Field readers check the shapes they expect; a nested value of another type still
        // reaches the JSON library's checked accessors, which throw.
        try {
            field->read(*p.component, value, ctx);
        } catch (const nlohmann::json::exception& e) {
            ctx.Error(WrongType(e));
        }
    }
}

}  // namespace

// The prototype must not be null, since name(), prototype() and Instantiate dereference it.
ObjectTemplate::ObjectTemplate(std::string path, std::unique_ptr<GameObject> prototype)
    : path_(std::move(path)), prototype_(std::move(prototype)) {}

// The prototype itself is never attached to a scene; each call clones it afresh.
GameObject* ObjectTemplate::Instantiate(GameObject* parent) const { return prototype_->CloneUnder(parent); }

TemplateRef ObjectTemplate::FromJson(const nlohmann::json& node, std::string path, TemplateLibrary* library,
                                     std::vector<std::string>& errors) {
    FieldReadContext ctx;
    ctx.templates = library;
    const size_t slash = path.rfind('/');
    // "props/Coin" gives "Coin", and a path without a slash is used whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<PendingFields> pending;
    std::unique_ptr<GameObject> root = BuildNode(node, name, ctx, pending);
    if (root) {
        // Replaces a "name" key in the file's top node, which therefore has no lasting effect;
        // child nodes keep theirs.
        root->name = name;  // an instance bears its template's name
        // Set once the tree is complete and before any field is read, as fields may look up nodes
        // from the root.
        ctx.root = root.get();
        for (const PendingFields& p : pending) ReadFields(p, ctx);
    }
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    // A partly valid tree is discarded here together with its components.
    if (!root || !ctx.errors.empty()) return nullptr;
    return std::make_shared<ObjectTemplate>(std::move(path), std::move(root));
}

TemplateLibrary::TemplateLibrary(const ResourceStore& store) : store_(store) {}

TemplateLibrary* TemplateLibrary::Installed() { return g_installed; }
void TemplateLibrary::Install(TemplateLibrary* library) { g_installed = library; }

void TemplateLibrary::Report(std::string problem) {
    // Written before the move below, which would leave the text unspecified.
    PlatformLog::Write(LogSeverity::Error, problem);
    problems_.push_back(std::move(problem));
}

TemplateRef TemplateLibrary::LoadEntry(const AssetEntry& entry) {
    if (auto it = cache_.find(entry.path); it != cache_.end()) return it->second;
    const std::string file = ResourceStore::Shown(entry.file);
    // Catches cycles of any length. If A names B and B names A, the inner request for A finds it
    // still loading and gives null; B then fails for a missing template, and so does A.
    if (loading_.contains(entry.path)) {
        Report(fmt::format("{}: the template refers to itself", file));
        return nullptr;
    }
    std::string malformed;
    std::optional<nlohmann::json> json = store_.LoadJson(entry, &malformed);
    if (!json) {
        Report(malformed);
        return nullptr;
    }
    loading_.insert(entry.path);
    std::vector<std::string> errors;
    TemplateRef loaded;
    try {
        loaded = ObjectTemplate::FromJson(*json, entry.path, this, errors);
    } catch (const nlohmann::json::exception& e) {
        // A reader that met a value of an unexpected type: the template is broken, not the game.
        errors.push_back(WrongType(e));
    }
    // Reached after a caught JSON error as well; a path left in the set would be taken for a cycle
    // on the next request.
    loading_.erase(entry.path);
    for (const std::string& e : errors) Report(fmt::format("{}: {}", file, e));
    // Failures aren't cached, so a later request reads the file again.
    if (loaded && errors.empty()) cache_[entry.path] = loaded;
    return errors.empty() ? loaded : nullptr;
}

TemplateRef TemplateLibrary::Load(std::string_view path) {
    // Saves the store lookup for a path that is already loaded.
    if (auto it = cache_.find(std::string(path)); it != cache_.end()) return it->second;
    std::optional<AssetEntry> entry = store_.Find(path, AssetKind::Template);
    return entry ? LoadEntry(*entry) : nullptr;
}

std::vector<TemplateRef> TemplateLibrary::LoadAll(std::string_view folder) {
    std::vector<TemplateRef> result;
    for (const AssetEntry& entry : store_.List(folder, AssetKind::Template))
        if (TemplateRef t = LoadEntry(entry)) result.push_back(std::move(t));
    return result;
}

// Accepts null, a plain path such as "props/Coin", or an object like {"$template": "props/Coin"}.
// A value of another shape leaves v as it was, whereas a failed load sets it to null.
void FieldTraits<TemplateRef>::Read(TemplateRef& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string path;
    if (j.is_string()) path = j.get<std::string>();
    else if (j.is_object() && j.contains("$template") && j["$template"].is_string())
        path = j["$template"].get<std::string>();
    else {
        ctx.Error("expected a template path");
        return;
    }
    if (!ctx.templates) {
        ctx.Error("no template library to load " + path);
        return;
    }
    // May load the other template right now, nested inside the one being read; the library's
    // loading set ends such recursion.
    v = ctx.templates->Load(path);
    if (!v) ctx.Error("missing template " + path);
}

}  // namespace ulvo
