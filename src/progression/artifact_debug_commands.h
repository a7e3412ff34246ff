// The artifacts' developer commands: acquire one artifact, or every one still locked.
#pragma once

namespace ulvo {

class ArtifactDebugCommands {
public:
    // Adds artifact and all-artifacts to the debug command registry.
    static void Register();
};

}  // namespace ulvo
