/*
 * Keeps the handles of the login choices for the loading screen, which wires the buttons and sets
 * the texts, and offers the shared switch for a warning line.
 */
#include "ui/login_screen.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LoginScreen)

void LoginScreen::DescribeFields(FieldList<LoginScreen>& f) {
    f("tolvikLogin", &LoginScreen::tolvikLogin);
    f("guestLogin", &LoginScreen::guestLogin);
    f("warningText", &LoginScreen::warningText);
    f("hintText", &LoginScreen::hintText);
    f("guestLabel", &LoginScreen::guestLabel);
}

Task LoginScreen::Init() { co_await NextFrame{}; }

void LoginScreen::ShowWarning(Text* warning, std::string_view message) {
    if (!warning) return;
    warning->text = std::string(message);
    // Text and visibility change together, so an old warning cannot stay on the screen.
    warning->gameObject()->SetActive(!message.empty());
}

}  // namespace ulvo
