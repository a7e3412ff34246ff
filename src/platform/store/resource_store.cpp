/*
 * Finds and reads assets in an ordered list of root folders, where an earlier root takes
 * precedence over a later one. List and Find turn a folder or an extensionless path into
 * AssetEntry values, and ReadBytes and LoadJson then open the file an entry names. Lookups go to
 * the disk each time, as nothing is cached. Requested paths pass StaysInside before they are
 * joined to a root.
 */
#include "platform/store/resource_store.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/platform_log.h"

namespace ulvo {
namespace {

ResourceStore* g_installed = nullptr;

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The asset path of a file: relative to the root, without everything from the first dot of its name.
// A path inside the asset folder: relative, with no ".." part, so that root / path stays under root.
bool StaysInside(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    // Joining an absolute path with operator/ would discard the root on its left, so such paths
    // are refused.
    if (p.has_root_path()) return false;
    for (const std::filesystem::path& part : p) {
        // Whole parts are compared: "a..b" is accepted, while "a/../b" is refused even though it
        // would end up inside the root.
        if (part == "..") return false;
    }
    return true;
}

std::string AssetPathOf(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::string relative = file.lexically_relative(root).generic_string();
    const size_t slash = relative.rfind('/');
    // The search starts after the last slash so that dots in folder names survive:
    // "v1.2/gear.tpl.json" becomes "v1.2/gear".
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

ResourceStore::ResourceStore(std::filesystem::path root) : roots_{std::move(root)} {}

ResourceStore::ResourceStore(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
    // Root() calls front(), which needs at least one element.
    if (roots_.empty()) roots_.emplace_back();
}

ResourceStore* ResourceStore::Installed() { return g_installed; }
void ResourceStore::Install(ResourceStore* store) { g_installed = store; }

bool ResourceStore::RootExists() const {
    std::error_code ec;
    return std::filesystem::is_directory(Root(), ec);
}

std::string ResourceStore::Shown(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec).lexically_normal();
    const std::filesystem::path relative = absolute.lexically_relative(here);
    // With /work as the working folder, /work/assets/a.json is shown as assets/a.json.
    // /other/a.json would become ../other/a.json, so it is returned as given. The relative path is
    // empty when no relative form exists, for instance across Windows drives.
    if (ec || relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

AssetKind ResourceStore::KindOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // ".tpl.json" also ends in ".json", so it must be tested first. The comparison is
    // case-sensitive: "A.PNG" is Other.
    if (EndsWith(name, ".tpl.json")) return AssetKind::Template;
    if (EndsWith(name, ".json")) return AssetKind::Definition;
    if (EndsWith(name, ".svg") || EndsWith(name, ".png")) return AssetKind::Picture;
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) return AssetKind::Audio;
    return AssetKind::Other;
}

// Walks the roots in order, collecting entries and their relative file names in step, then sorts
// across all roots at once. Hiding goes by the full file name, so gear.svg in one root and
// gear.png in another are both listed, with the same asset path.
std::vector<AssetEntry> ResourceStore::List(std::string_view folder, AssetKind kind) const {
    std::vector<AssetEntry> entries;
    std::set<std::string> relatives;  // a file of a later folder is hidden by the same file in an earlier one
    std::vector<std::string> order;
    if (!StaysInside(folder)) return entries;
    for (const std::filesystem::path& root : roots_) {
        const std::filesystem::path dir = root / std::filesystem::path(std::string(folder));
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // A walk error ends this root only; what was found so far is kept and the next root is
        // still visited.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || KindOf(it->path()) != kind) continue;
            std::string relative = it->path().lexically_relative(root).generic_string();
            if (!relatives.insert(relative).second) continue;
            entries.push_back({AssetPathOf(root, it->path()), it->path(), kind});
            order.push_back(std::move(relative));
        }
    }
    // Sorts positions rather than entries, because the keys lie in the parallel vector order. Keys
    // "b.json", "a.json" give the index 1, 0. The keys are unique, so the result does not depend
    // on the order in which the disk lists files.
    std::vector<size_t> index(entries.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::sort(index.begin(), index.end(), [&](size_t a, size_t b) { return order[a] < order[b]; });
    std::vector<AssetEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : index) sorted.push_back(std::move(entries[i]));
    return sorted;
}

std::optional<AssetEntry> ResourceStore::Find(std::string_view path, AssetKind kind) const {
    if (!StaysInside(path)) return std::nullopt;
    for (const std::filesystem::path& root : roots_)
        if (std::optional<AssetEntry> found = FindIn(root, path, kind)) return found;
    return std::nullopt;
}

// Scans one folder, without its subfolders, because the path has no extension and the file name
// cannot be built from it.
std::optional<AssetEntry> ResourceStore::FindIn(const std::filesystem::path& root, std::string_view path,
                                                AssetKind kind) const {
    const std::filesystem::path full = root / std::filesystem::path(std::string(path));
    const std::filesystem::path dir = full.parent_path();
    const std::string stem = full.filename().string();
    std::error_code ec;
    // The stem is empty when the path is empty or ends in a slash, which names no file.
    if (stem.empty() || !std::filesystem::is_directory(dir, ec)) return std::nullopt;
    std::optional<AssetEntry> best;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (!item.is_regular_file(ec) || KindOf(item.path()) != kind) continue;
        const std::string name = item.path().filename().string();
        // The character after the stem must be a dot: "gear" matches gear.svg but not gears.svg.
        // The size test keeps name[stem.size()] within the name.
        if (name.compare(0, stem.size(), stem) != 0 || name.size() <= stem.size() || name[stem.size()] != '.') continue;
        // Directory order is unspecified, so the smallest path wins: gear.png before gear.svg.
        if (!best || item.path() < best->file) best = AssetEntry{AssetPathOf(root, item.path()), item.path(), kind};
    }
    return best;
}

std::optional<std::string> ResourceStore::ReadBytes(const AssetEntry& entry) const {
    std::ifstream in(entry.file, std::ios::binary);
    if (!in) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("cannot read asset {}", Shown(entry.file)));
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<nlohmann::json> ResourceStore::LoadJson(const AssetEntry& entry, std::string* error) const {
    // ReadBytes logs its own failure, so an unreadable file is logged even when the caller passes
    // error. An empty file is read successfully and then fails as malformed JSON.
    std::optional<std::string> text = ReadBytes(entry);
    if (!text) {
        if (error) *error = fmt::format("{}: cannot be read", Shown(entry.file));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& parse) {
        // The parser counts bytes from 1, while LineAndColumn takes an offset from 0: byte 5
        // becomes offset 4.
        const size_t offset = parse.byte > 0 ? parse.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(*text, offset);
        std::string message =
            fmt::format("{}:{}:{}: malformed JSON ({})", Shown(entry.file), line, column, parse.what());
        if (error) *error = std::move(message);
        else PlatformLog::Write(LogSeverity::Error, message);
        return std::nullopt;
    }
}

}  // namespace ulvo
