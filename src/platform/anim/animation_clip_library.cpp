/*
 * Turns definition paths into shared clips through one cache that lives as long as the process.
 * Load answers from the cache and on a miss calls ReadClip, which finds the file in the installed
 * store, parses it and logs problems. Clear empties the cache, so the next Load of a path reads it
 * afresh.
 */
#include "platform/anim/animation_clip_library.h"

#include <string>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

std::unordered_map<std::string, AnimationClipRef, TransparentStringHash, std::equal_to<>>& Cache() {
    static std::unordered_map<std::string, AnimationClipRef, TransparentStringHash, std::equal_to<>> cache;
    return cache;
}

AnimationClipRef ReadClip(std::string_view path) {
    const ResourceStore* store = ResourceStore::Installed();
    if (!store) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("animation clip {}: no resource store installed", path));
        return nullptr;
    }
    const std::optional<AssetEntry> entry = store->Find(path, AssetKind::Definition);
    if (!entry) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("animation clip {}: no such definition", path));
        return nullptr;
    }
    const std::optional<nlohmann::json> json = store->LoadJson(*entry);
    if (!json) return nullptr;  // the store has logged where the file is malformed
    // The last path segment is the fallback name: "Animations/Hero/Attack" gives "Attack", and a
    // path without a slash is used whole.
    const size_t slash = path.rfind('/');
    const std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::vector<std::string> errors;
    AnimationClipRef clip = AnimationClip::FromJson(*json, fileName, errors);
    for (const std::string& e : errors)
        PlatformLog::Write(LogSeverity::Error, fmt::format("{}: {}", entry->file.string(), e));
    return clip;
}

}  // namespace

AnimationClipRef AnimationClipLibrary::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    AnimationClipRef clip = ReadClip(path);
    // Null results are stored too, so a path asked for before a store is installed stays null
    // until Clear.
    cache.emplace(std::string(path), clip);
    return clip;
}

void AnimationClipLibrary::Clear() { Cache().clear(); }

}  // namespace ulvo
