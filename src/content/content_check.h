// The content check: every definition and template the game loads, read and cross-checked. The
// game runs it at start-up and refuses content with any problem; `ulvo-tool check` runs it on an
// asset folder. Each problem is one line that starts with the file (or, for something missing,
// the folder) to edit.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_loader.h"
#include "platform/core/object_template.h"

namespace ulvo {

class ResourceStore;

// What the check has loaded, for its rules to read.
struct CheckedContent {
    ContentSet definitions;
    // The file of each definition, by folder, parallel to the lists of definitions.
    std::map<std::string, std::vector<std::string>, std::less<>> definitionFiles;
    // The sound templates under each template folder the check loads, in file-name order.
    std::map<std::string, std::vector<TemplateRef>, std::less<>> templateFolders;
    TemplateRef gameScene;               // nullptr when missing or broken (already reported)
    TemplateLibrary* library = nullptr;  // for rules that load templates by path
    const ResourceStore* store = nullptr;

    // The file of the definition at index of folder's list.
    std::string FileOf(std::string_view folder, size_t index) const;
    const std::vector<TemplateRef>& TemplatesIn(std::string_view folder) const;
    // A content folder, and a template's file, as the contributor names them.
    std::string FolderShown(std::string_view folder) const;
    std::string FileOf(const ObjectTemplate& t) const;
};

struct ContentReport {
    ContentSet definitions;             // as loaded, ownership lists attached
    std::vector<std::string> problems;  // in the order found, each line once
};

class ContentCheck {
public:
    // The scene the game plays, whose registry declares the pools.
    static constexpr std::string_view GAME_SCENE_PATH = "Scenes/Game";

    // Loads the definitions under the store's folders and the templates the game names
    // (GameTemplates, through library, which keeps the sound ones) and runs every rule. The problems are the caller's
    // to print: error lines that the readers log meanwhile are taken into the report instead of being printed.
    static ContentReport Run(const ResourceStore& store, TemplateLibrary& library);
};

}  // namespace ulvo
