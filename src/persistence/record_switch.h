// Which record of the player's progress a login keeps: with local saving on the save file's,
// with it off the server's account; at the first login after the setting was switched, whichever
// is further along (the highest stage reached, then the prestige points), and the player is told
// which one was kept.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/big_integer.h"
#include "persistence/account_answer.h"
#include "platform/task/task.h"

namespace ulvo {

class RestManager;
struct PlayerProfile;

class RecordSwitch {
public:
    // How far a record is along: the highest stage it reached, then its prestige points.
    struct Standing {
        int32_t reached = 0;
        BigInteger points;

        static Standing Of(const PlayerProfile& profile);
        static Standing Of(const AccountAnswer& account);
        // Strictly further along than other.
        bool FurtherThan(const Standing& other) const;
    };

    // Staged, once a login has succeeded with a checked account: applies the record the saving
    // mode and a switch since the last login call for, and remembers the mode for the next login.
    static Task Apply(RestManager& rest, AccountAnswer account);

private:
    // The server's account into the running game: progress, rosters, balances, the quest line.
    static Task TakeAccount(RestManager& rest, const AccountAnswer& account);
    // The save file's record into the running game, then sent for the account to take over.
    static Task TakeSave(RestManager& rest, PlayerProfile saved);
    static void Tell(const std::string& text);
};

}  // namespace ulvo
