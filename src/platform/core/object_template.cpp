#include "platform/core/object_template.h"

#include <fmt/format.h>

#include "platform/core/component_type.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

TemplateLibrary* g_installed = nullptr;

struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
};

const std::set<std::string, std::less<>> kNodeKeys = {"name", "active", "tag", "layer", "position",
                                                      "scale", "rotation", "components", "children"};

void ReadPlacement(GameObject& node, const nlohmann::json& j, FieldReadContext& ctx) {
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p;
        FieldTraits<Vec3>::Read(p, *it, ctx);
        node.transform.SetLocalPosition(p);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s{1, 1, 1};
        if (it->is_number()) s = {it->get<float>(), it->get<float>(), it->get<float>()};
        else FieldTraits<Vec3>::Read(s, *it, ctx);
        node.transform.SetLocalScale(s);
    }
    if (auto it = j.find("rotation"); it != j.end() && it->is_number()) node.transform.SetLocalRotation(it->get<float>());
}

std::unique_ptr<GameObject> BuildNode(const nlohmann::json& j, const std::string& fallbackName, FieldReadContext& ctx,
                                      std::vector<PendingFields>& pending) {
    if (!j.is_object()) {
        ctx.Error("a node must be a JSON object");
        return nullptr;
    }
    auto node = std::make_unique<GameObject>(j.value("name", fallbackName));
    for (const auto& [key, value] : j.items())
        if (!kNodeKeys.contains(key)) ctx.Error(fmt::format("node {}: unknown key \"{}\"", node->name, key));
    node->tag = j.value("tag", std::string{});
    node->layer = j.value("layer", 0);
    if (!j.value("active", true)) node->SetActive(false);
    ReadPlacement(*node, j, ctx);
    if (auto it = j.find("components"); it != j.end()) {
        for (const auto& componentJson : *it) {
            const std::string type = componentJson.is_object() ? componentJson.value("type", std::string{}) : std::string{};
            const ComponentType* info = ComponentRegistry::Get().Find(type);
            if (!info) {
                ctx.Error(fmt::format("node {}: unknown component type \"{}\"", node->name, type));
                continue;
            }
            Component* c = node->AddComponent(info->create());
            pending.push_back({c, &componentJson, fmt::format("node {}: {}", node->name, type)});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        for (const auto& childJson : *it) {
            std::unique_ptr<GameObject> child = BuildNode(childJson, "GameObject", ctx, pending);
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
        if (key == "type") continue;
        if (key == "enabled") {
            p.component->SetEnabled(value.is_boolean() ? value.get<bool>() : true);
            continue;
        }
        ctx.where = fmt::format("{}.{}", p.where, key);
        const FieldInfo* field = type.Field(key);
        if (!field) {
            ctx.Error("unknown field");
            continue;
        }
        field->read(*p.component, value, ctx);
    }
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string path, std::unique_ptr<GameObject> prototype)
    : path_(std::move(path)), prototype_(std::move(prototype)) {}

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const { return prototype_->CloneUnder(parent); }

TemplateRef ObjectTemplate::FromJson(const nlohmann::json& node, std::string path, TemplateLibrary* library,
                                     std::vector<std::string>& errors) {
    FieldReadContext ctx;
    ctx.templates = library;
    ctx.where = path;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<PendingFields> pending;
    std::unique_ptr<GameObject> root = BuildNode(node, name, ctx, pending);
    if (root) {
        root->name = name;  // an instance bears its template's name
        ctx.root = root.get();
        for (const PendingFields& p : pending) ReadFields(p, ctx);
    }
    for (std::string& e : ctx.errors) errors.push_back(path + ": " + e);
    if (!root || !ctx.errors.empty()) return nullptr;
    return std::make_shared<ObjectTemplate>(std::move(path), std::move(root));
}

TemplateLibrary::TemplateLibrary(const ResourceStore& store) : store_(store) {}

TemplateLibrary* TemplateLibrary::Installed() { return g_installed; }
void TemplateLibrary::Install(TemplateLibrary* library) { g_installed = library; }

TemplateRef TemplateLibrary::LoadEntry(const AssetEntry& entry) {
    if (auto it = cache_.find(entry.path); it != cache_.end()) return it->second;
    if (loading_.contains(entry.path)) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("template {} refers to itself", entry.path));
        return nullptr;
    }
    std::optional<nlohmann::json> json = store_.LoadJson(entry);
    if (!json) return nullptr;
    loading_.insert(entry.path);
    std::vector<std::string> errors;
    TemplateRef loaded = ObjectTemplate::FromJson(*json, entry.path, this, errors);
    loading_.erase(entry.path);
    for (const std::string& e : errors) PlatformLog::Write(LogSeverity::Error, fmt::format("{}: {}", entry.file.string(), e));
    if (loaded) cache_[entry.path] = loaded;
    return loaded;
}

TemplateRef TemplateLibrary::Load(std::string_view path) {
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

void FieldTraits<TemplateRef>::Read(TemplateRef& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string path;
    if (j.is_string()) path = j.get<std::string>();
    else if (j.is_object() && j.contains("$template") && j["$template"].is_string()) path = j["$template"].get<std::string>();
    else {
        ctx.Error("expected a template path");
        return;
    }
    if (!ctx.templates) {
        ctx.Error("no template library to load " + path);
        return;
    }
    v = ctx.templates->Load(path);
    if (!v) ctx.Error("missing template " + path);
}

}  // namespace ulvo
