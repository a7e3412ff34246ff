// The bounds an account answer must keep before the game applies any of it.
#pragma once

#include <string>

#include "protocol/answer_records.h"

namespace ulvo {

// Why the account of a login (D_LoginData) or a profile fetch (D_ProfileData) cannot be applied,
// empty when it can: a list shorter than its positional entries (the eight upgrades in COMMON_SLUGS
// order; diamonds, then prestige points), a balance that is not a decimal amount of its kind, a
// level outside its bounds (model/level_bounds.h; skills held one higher).
template <typename Profile>
std::string BoundsProblem(const D_AccountData<Profile>& data);

// The same for the answers of the transactions, whose balances the game takes: a diamond balance
// is a decimal integer from 0 to 2^31-1, prestige points a decimal integer of 0 or more, both
// written without sign or leading zeros; shard counts are not negative.
std::string BoundsProblem(const D_GachaData& data);
std::string BoundsProblem(const D_PrestigeData& data);
std::string BoundsProblem(const D_BalanceData& data);

}  // namespace ulvo
