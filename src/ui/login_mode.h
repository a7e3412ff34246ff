// How the player logged in, for the loading screen and the state dump.
#pragma once

#include "platform/core/enum_names.h"

namespace ulvo {

enum class LoginMode { none, guest, account };
inline constexpr EnumNames<LoginMode, 3> kLoginModeNames({"none", "guest", "account"});
constexpr const auto& EnumNamesOf(LoginMode) { return kLoginModeNames; }

}  // namespace ulvo
