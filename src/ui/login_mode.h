// How the player logged in, for the loading screen and the state dump.
#pragma once

#include "platform/core/enum_names.h"

namespace ulvo {

// offline: no game server could start, and the game plays on with its save file alone.
enum class LoginMode { none, guest, account, offline };
inline constexpr EnumNames<LoginMode, 4> kLoginModeNames({"none", "guest", "account", "offline"});
constexpr const auto& EnumNamesOf(LoginMode) { return kLoginModeNames; }

}  // namespace ulvo
