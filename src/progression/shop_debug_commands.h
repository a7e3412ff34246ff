// The shop's developer commands: force an advert offer, play a server's gacha answer, draw a shard.
#pragma once

namespace ulvo {

class ShopDebugCommands {
public:
    // Adds offer, gacha-answer and gacha-draw to the debug command registry.
    static void Register();
};

}  // namespace ulvo
