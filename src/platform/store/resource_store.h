// Read-only access to the asset folders: assets by kind under a folder, or one by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ulvo {

// What a file holds, told by its suffix: ".tpl.json" a scene-object template, other ".json"
// a content definition, ".svg"/".png" a picture, ".wav"/".ogg" an audio clip.
enum class AssetKind { Definition, Template, Picture, Audio, Other };

struct AssetEntry {
    std::string path;            // relative to the root, '/'-separated, without extension
    std::filesystem::path file;  // the file on disk
    AssetKind kind = AssetKind::Other;
};

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);
    // Several folders read as one: an asset path names the file in the first folder that has it
    // (the content folder, then the build's generated assets; see AssetRoots).
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The store the running program reads; set once at start-up. Returns nullptr before that.
    static ResourceStore* Installed();
    static void Install(ResourceStore* store);

    // The first folder, which holds the content.
    const std::filesystem::path& Root() const { return roots_.front(); }
    bool RootExists() const;

    // Every asset of the kind under folder (subfolders included), ordered by file name.
    std::vector<AssetEntry> List(std::string_view folder, AssetKind kind) const;
    // The asset at path (no extension) if it exists and is of that kind. Paths that would leave
    // the asset folder (absolute ones, or with a ".." part) find nothing; so do such folders in List.
    std::optional<AssetEntry> Find(std::string_view path, AssetKind kind) const;

    // Parses a JSON asset. A malformed file reads as missing, with one error line naming file,
    // line and column: logged, or stored in *error when the caller keeps its own problems.
    std::optional<nlohmann::json> LoadJson(const AssetEntry& entry, std::string* error = nullptr) const;
    std::optional<std::string> ReadBytes(const AssetEntry& entry) const;

    static AssetKind KindOf(const std::filesystem::path& file);
    // A file as the person at the terminal names it: relative to the working folder when it lies
    // inside it, else as it is.
    static std::string Shown(const std::filesystem::path& file);

private:
    std::optional<AssetEntry> FindIn(const std::filesystem::path& root, std::string_view path, AssetKind kind) const;

    std::vector<std::filesystem::path> roots_;
};

}  // namespace ulvo
