#include "platform/store/resource_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/platform_log.h"

namespace ulvo {
namespace {

ResourceStore* g_installed = nullptr;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The asset path of a file: relative to the root, without everything from the first dot of its name.
std::string AssetPathOf(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::string relative = file.lexically_relative(root).generic_string();
    const size_t slash = relative.rfind('/');
    const size_t dot = relative.find('.', slash == std::string::npos ? 0 : slash + 1);
    return dot == std::string::npos ? relative : relative.substr(0, dot);
}

// Line and column (both from 1) of a byte offset into text.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

ResourceStore* ResourceStore::Installed() { return g_installed; }
void ResourceStore::Install(ResourceStore* store) { g_installed = store; }

bool ResourceStore::RootExists() const {
    std::error_code ec;
    return std::filesystem::is_directory(root_, ec);
}

AssetKind ResourceStore::KindOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (EndsWith(name, ".tpl.json")) return AssetKind::Template;
    if (EndsWith(name, ".json")) return AssetKind::Definition;
    if (EndsWith(name, ".svg") || EndsWith(name, ".png")) return AssetKind::Picture;
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) return AssetKind::Audio;
    return AssetKind::Other;
}

std::vector<AssetEntry> ResourceStore::List(std::string_view folder, AssetKind kind) const {
    std::vector<AssetEntry> entries;
    const std::filesystem::path dir = root_ / std::filesystem::path(std::string(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return entries;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || KindOf(it->path()) != kind) continue;
        entries.push_back({AssetPathOf(root_, it->path()), it->path(), kind});
    }
    std::sort(entries.begin(), entries.end(),
              [](const AssetEntry& a, const AssetEntry& b) { return a.file.generic_string() < b.file.generic_string(); });
    return entries;
}

std::optional<AssetEntry> ResourceStore::Find(std::string_view path, AssetKind kind) const {
    const std::filesystem::path full = root_ / std::filesystem::path(std::string(path));
    const std::filesystem::path dir = full.parent_path();
    const std::string stem = full.filename().string();
    std::error_code ec;
    if (stem.empty() || !std::filesystem::is_directory(dir, ec)) return std::nullopt;
    std::optional<AssetEntry> best;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (!item.is_regular_file(ec) || KindOf(item.path()) != kind) continue;
        const std::string name = item.path().filename().string();
        if (name.compare(0, stem.size(), stem) != 0 || name.size() <= stem.size() || name[stem.size()] != '.') continue;
        if (!best || item.path() < best->file) best = AssetEntry{AssetPathOf(root_, item.path()), item.path(), kind};
    }
    return best;
}

std::optional<std::string> ResourceStore::ReadBytes(const AssetEntry& entry) const {
    std::ifstream in(entry.file, std::ios::binary);
    if (!in) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("cannot read asset {}", entry.file.string()));
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<nlohmann::json> ResourceStore::LoadJson(const AssetEntry& entry, std::string* error) const {
    std::optional<std::string> text = ReadBytes(entry);
    if (!text) {
        if (error) *error = fmt::format("{}: cannot be read", entry.file.string());
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& parse) {
        const size_t offset = parse.byte > 0 ? parse.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(*text, offset);
        std::string message =
            fmt::format("{}:{}:{}: malformed JSON ({})", entry.file.string(), line, column, parse.what());
        if (error) *error = std::move(message);
        else PlatformLog::Write(LogSeverity::Error, message);
        return std::nullopt;
    }
}

}  // namespace ulvo
