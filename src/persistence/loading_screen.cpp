/*
 * Drives the start-up display: each step sets the bar and the caption, a failure replaces the
 * caption with an error text, and the login choices are initialised and toggled through a handle.
 * Every widget is reached by testing its handle first, so an unset one is skipped without stopping
 * start-up.
 */
#include "persistence/loading_screen.h"

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "ui/start_up_dump.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LoadingScreen)

void LoadingScreen::DescribeFields(FieldList<LoadingScreen>& f) {
    f("loginScreen", &LoadingScreen::loginScreen);
    f("tolvikLoginScreen", &LoadingScreen::tolvikLoginScreen);
    f("progressFill", &LoadingScreen::progressFill);
    f("stepText", &LoadingScreen::stepText);
    f("failureText", &LoadingScreen::failureText);
}

void LoadingScreen::Awake() { StartUpDump::Register(); }

void LoadingScreen::OnDestroy() { StartUpDump::Unregister(); }

Task LoadingScreen::Init() {
    if (LoginScreen* choices = loginScreen.Get()) co_await choices->Init();
}

void LoadingScreen::ActivateLoginScreen(bool act) {
    if (LoginScreen* choices = loginScreen.Get()) choices->gameObject()->SetActive(act);
}

void LoadingScreen::ShowStep(StartUpStep step) {
    if (Image* fill = progressFill.Get()) fill->fillAmount = StartUpProgress(step);
    if (Text* caption = stepText.Get()) caption->text = fmt::format("{}...", StartUpCaption(step));
}

// The caption stays hidden afterwards, because ShowStep changes only its text and does not
// activate its object again.
void LoadingScreen::ShowFailure(StartUpStep step) {
    if (Text* caption = stepText.Get()) caption->gameObject()->SetActive(false);
    if (Text* failure = failureText.Get()) {
        failure->text = fmt::format("Start-up failed: {}", StartUpCaption(step));
        failure->gameObject()->SetActive(true);
    }
}

}  // namespace ulvo
