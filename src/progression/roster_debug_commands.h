// The roster's developer commands: shards of a hero, as a reward grant gives them.
#pragma once

namespace ulvo {

class RosterDebugCommands {
public:
    // Adds shards to the debug command registry.
    static void Register();
};

}  // namespace ulvo
