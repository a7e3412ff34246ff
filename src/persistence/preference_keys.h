// Every key the game reads or writes in the preference store and the credential store.
#pragma once

#include <string_view>

namespace ulvo {

struct PreferenceKeys {
    // The login token; kept in the credential store, never in the plain preference store.
    static constexpr std::string_view TOKEN = "token";
    // Account e-mail and name (text), written by a guest login or a token refresh.
    static constexpr std::string_view EMAIL = "email";
    static constexpr std::string_view NAME = "name";
    // Integer flag (1 true, 0 false); a missing key means the tutorial is still to be shown.
    static constexpr std::string_view TUTORIAL = "Tutorial";
    // Integer version stamp of the UI manager.
    static constexpr std::string_view VERSION = "version";
    // Integer flag: whether local saving was on at the last login (a switch since is noticed).
    static constexpr std::string_view LOCAL_SAVING = "localSaving";
};

}  // namespace ulvo
