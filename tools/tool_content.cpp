#include "tool_content.h"

#include <fmt/format.h>

#include "numbers/balance_inputs.h"
#include "platform/core/object_template.h"

namespace ulvo::tool {

const ContentReport& ToolContent::Check() {
    if (report_) return *report_;
    ResourceStore store(context_.Roots());
    if (!store.RootExists()) throw ToolError(fmt::format("asset folder not found: {}", Folder()));
    // The templates live only while the check runs: commands read definitions, and scene objects
    // must not outlive the engine's object table at exit.
    TemplateLibrary templates(store);
    // Template readers reach pictures and animation clips through the installed stores.
    ResourceStore::Install(&store);
    TemplateLibrary::Install(&templates);
    report_ = ContentCheck::Run(store, templates);
    TemplateLibrary::Install(nullptr);
    ResourceStore::Install(nullptr);
    // The formulas find the main hero's ownership steps through the registry hook.
    BalanceInputs inputs;
    inputs.ownershipMultiplier = [this](std::string_view name) -> const OwnershipMultiplier* {
        for (const auto& o : report_->definitions.ownershipMultipliers)
            if (o.generatorName == name) return &o;
        return nullptr;
    };
    BalanceInputs::Install(inputs);
    return *report_;
}

const ContentSet& ToolContent::Get() {
    const ContentReport& report = Check();
    if (!report.problems.empty()) {
        throw ToolError(fmt::format("the content in {} has {} problem(s):\n{}", Folder(), report.problems.size(),
                                    fmt::join(report.problems, "\n")));
    }
    return report.definitions;
}

const Generator& ToolContent::GetGenerator(const std::string& name) {
    for (const Generator& g : Get().generators)
        if (g.generatorName == name) return g;
    throw ToolError(fmt::format("no generator named \"{}\" in {}", name, Folder()));
}

}  // namespace ulvo::tool
