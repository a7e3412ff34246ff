// The content that ulvo-tool commands read: the asset folder, checked as the game checks it.
#pragma once

#include <optional>
#include <string>

#include "content/content_check.h"
#include "platform/store/resource_store.h"
#include "tool_command.h"

namespace ulvo::tool {

class ToolContent {
public:
    explicit ToolContent(const ToolContext& context) : context_(context) {}

    // The content check's report, run once on first use; throws ToolError when the asset folder
    // does not exist.
    const ContentReport& Check();
    // The checked definitions; throws ToolError listing every problem when there is any, so that
    // no command computes from broken content.
    const ContentSet& Get();
    // The generator of that name; throws ToolError when there is none.
    const Generator& GetGenerator(const std::string& name);

    // The content folder as the contributor names it.
    std::string Folder() const { return ResourceStore::Shown(context_.Roots().front()); }

private:
    const ToolContext& context_;
    std::optional<ContentReport> report_;
};

}  // namespace ulvo::tool
