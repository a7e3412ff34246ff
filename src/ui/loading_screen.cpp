/*
 * Leads the player from start-up to the game: progress or a failure, then the login choices or the
 * account form, then neither. Awake wires the buttons, and RunAutoLogin adapts the choices to a
 * server that is down and may press the guest button. A guest or offline login ends in
 * FinishLogin, which only stores the mode and raises loggedIn_; LateUpdate sees the flag and hides
 * the screens. A panel that is not set is skipped.
 */
#include "ui/loading_screen.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "persistence/rest_manager.h"
#include "platform/core/game_object.h"
#include "ui/button_courser.h"
#include "ui/start_up_dump.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LoadingScreen)

void LoadingScreen::DescribeFields(FieldList<LoadingScreen>& f) {
    f("loginScreen", &LoadingScreen::loginScreen);
    f("tolvikLoginScreen", &LoadingScreen::tolvikLoginScreen);
    f("progressFill", &LoadingScreen::progressFill);
    f("stepText", &LoadingScreen::stepText);
    f("failureText", &LoadingScreen::failureText);
    f("autoGuestLogin", &LoadingScreen::autoGuestLogin);
}

void LoadingScreen::Awake() {
    StartUpDump::Register();
    if (LoginScreen* choices = loginScreen.Get()) {
        ButtonCourser::AddFunction(choices->guestLogin.Get(), [this] { PressGuestLogin(); });
        ButtonCourser::AddFunction(choices->tolvikLogin.Get(), [this] { TolvikLogin(); });
    }
    // The type needs its ulvo:: prefix here, because inside the class the plain name TolvikLogin
    // means the member function.
    if (ulvo::TolvikLogin* form = tolvikLoginScreen.Get())
        ButtonCourser::AddFunction(form->closeBtn.Get(), [this] { CloseTolvikLogin(); });
}

// Pairs with the Register call in Awake.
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

void LoadingScreen::ShowFailure(StartUpStep step) {
    if (Text* caption = stepText.Get()) caption->gameObject()->SetActive(false);
    if (Text* failure = failureText.Get()) {
        failure->text = fmt::format("Start-up failed: {}", StartUpCaption(step));
        failure->gameObject()->SetActive(true);
    }
}

void LoadingScreen::RunAutoLogin() {
    // The handle is read only when serverDown is set, so with a running server the texts keep what
    // the scene gave them.
    if (LoginScreen* choices = serverDown ? loginScreen.Get() : nullptr) {
        if (Text* hint = choices->hintText.Get()) hint->text = PlaysOffline() ? OFFLINE_HINT : SERVER_DOWN_HINT;
        if (Text* label = choices->guestLabel.Get(); label && PlaysOffline()) label->text = OFFLINE_GUEST;
    }
    // Stands outside the block above on purpose: with the server down the press still runs, and
    // GuestLogin then logs in offline or ends at once.
    if (autoGuestLogin) PressGuestLogin();
}

bool LoadingScreen::PlaysOffline() {
    // A missing game manager counts as no local saving, so the player gets SERVER_DOWN_HINT and
    // the guest button does nothing.
    const GameManager* game = GameManager::Instance();
    return game && game->localSaveEnabled;
}

bool LoadingScreen::LoginRunning() {
    const RestManager* rest = RestManager::Instance();
    return rest && rest->LoginRunning();
}

void LoadingScreen::PressGuestLogin() {
    // The check for a running login is made here and not in GuestLogin, so a caller that starts
    // the task directly has to make it itself.
    if (!LoginRunning()) StartTask(GuestLogin());
}

Task LoadingScreen::GuestLogin() {
    if (serverDown) {
        // No server to log in to: the save file alone keeps the progress, or nothing does.
        if (PlaysOffline()) FinishLogin(LoginMode::offline);
        co_return;
    }
    RestManager* rest = RestManager::Instance();
    if (!rest) co_return;
    LoginScreen* choices = loginScreen.Get();
    Text* warning = choices ? choices->warningText.Get() : nullptr;
    // An empty message hides the warning of an earlier try before the new one begins.
    LoginScreen::ShowWarning(warning, {});
    co_await rest->GuestLogin();
    // The task returns no result, so success is read from the rest manager once the login has
    // ended. A failure other than a connection error shows no warning here.
    if (rest->onLogin) FinishLogin(LoginMode::guest);
    // The choices stay, so the player can press again once the server can be reached.
    else if (ulvo::TolvikLogin::WarningFor(rest->currentStatus) == ulvo::TolvikLogin::CONNECTION_MESSAGE)
        LoginScreen::ShowWarning(warning, ulvo::TolvikLogin::CONNECTION_MESSAGE);
}

void LoadingScreen::TolvikLogin() {
    ActivateLoginScreen(false);
    if (ulvo::TolvikLogin* form = tolvikLoginScreen.Get()) form->gameObject()->SetActive(true);
}

void LoadingScreen::CloseTolvikLogin() {
    if (ulvo::TolvikLogin* form = tolvikLoginScreen.Get()) form->gameObject()->SetActive(false);
    ActivateLoginScreen(true);
}

void LoadingScreen::FinishLogin(LoginMode mode) {
    loginMode = mode;
    loggedIn_ = true;
}

// The screens go once the login task that succeeded has ended: hiding a task's host from inside
// the task would end it mid-step.
void LoadingScreen::LateUpdate() {
    if (!loggedIn_) return;
    ActivateLoginScreen(false);
    if (ulvo::TolvikLogin* form = tolvikLoginScreen.Get()) form->gameObject()->SetActive(false);
    UIManager* ui = UIManager::Instance();
    // Without a UI manager or loading panel the component hides its own object instead. loggedIn_
    // is not cleared, so a later LateUpdate would just hide the same screens again.
    GameObject* panel = ui ? ui->loadingPanel.Get() : nullptr;
    (panel ? panel : gameObject())->SetActive(false);
}

}  // namespace ulvo
