/*
 * Registers the login panel, binds its two buttons by field name and makes its set-up awaitable.
 */
#include "persistence/login_screen.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LoginScreen)

void LoginScreen::DescribeFields(FieldList<LoginScreen>& f) {
    f("tolvikLogin", &LoginScreen::tolvikLogin);
    f("guestLogin", &LoginScreen::guestLogin);
}

Task LoginScreen::Init() { co_await NextFrame{}; }

}  // namespace ulvo
