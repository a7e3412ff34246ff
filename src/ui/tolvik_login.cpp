/*
 * Connects the login form to the server request. The button and the Return key share one press
 * handler, which starts Login as a task; Login checks the fields, waits for RestManager and then
 * reads the outcome from that object's onLogin and currentStatus. Success is handed to the loading
 * screen, failure goes through WarningFor to the warning line.
 */
#include "ui/tolvik_login.h"

#include "persistence/rest_manager.h"
#include "platform/core/game_object.h"
#include "ui/button_courser.h"
#include "ui/loading_screen.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TolvikLogin)

void TolvikLogin::DescribeFields(FieldList<TolvikLogin>& f) {
    f("logonBtn", &TolvikLogin::logonBtn);
    f("closeBtn", &TolvikLogin::closeBtn);
    f("usernameInput", &TolvikLogin::usernameInput);
    f("passwordInput", &TolvikLogin::passwordInput);
    f("warningText", &TolvikLogin::warningText);
}

void TolvikLogin::Awake() {
    // The check for a running login sits here and not in Login, so a caller that starts Login
    // directly has to make it too.
    auto press = [this] {
        if (!LoadingScreen::LoginRunning()) StartTask(Login());
    };
    ButtonCourser::AddFunction(logonBtn.Get(), press);
    // Return in the password field logs in, in the e-mail field it moves on to the password.
    if (InputField* password = passwordInput.Get()) password->onSubmit.AddListener(press);
    if (InputField* email = usernameInput.Get())
        email->onSubmit.AddListener([this] {
            if (InputField* password = passwordInput.Get()) password->ActivateInputField();
        });
}

void TolvikLogin::OnEnable() {
    LoginScreen::ShowWarning(warningText.Get(), {});
    for (InputField* field : {usernameInput.Get(), passwordInput.Get()})
        if (field) field->SetText({});
}

std::string_view TolvikLogin::WarningFor(int64_t status) {
    if (status == 500) return WRONG_MESSAGE;
    // No answer at all (0): the server could not be reached.
    if (status > 500 || status == 0) return CONNECTION_MESSAGE;
    // A status such as 404 ends here, and the empty result tells Login to show nothing.
    return {};
}

Task TolvikLogin::Login() {
    InputField* email = usernameInput.Get();
    InputField* password = passwordInput.Get();
    RestManager* rest = RestManager::Instance();
    if (!email || !password || !rest) co_return;
    if (email->text().empty() || password->text().empty()) {
        LoginScreen::ShowWarning(warningText.Get(), EMPTY_MESSAGE);
        co_return;
    }
    // Clears the warning of an earlier attempt, so it does not stand there while the new request
    // runs.
    LoginScreen::ShowWarning(warningText.Get(), {});
    co_await rest->TolvikLogin(email->text(), password->text());
    // The awaited call returns no result of its own, so onLogin and currentStatus must be read
    // after it, not before.
    if (rest->onLogin) {
        UIManager* ui = UIManager::Instance();
        // Without a UI manager or loading screen a successful login still returns here, with no
        // warning shown.
        if (LoadingScreen* screen = ui ? ui->loading.Get() : nullptr) screen->FinishLogin(LoginMode::account);
        co_return;
    }
    // Any other status leaves the form as it was.
    if (const std::string_view warning = WarningFor(rest->currentStatus); !warning.empty())
        LoginScreen::ShowWarning(warningText.Get(), warning);
}

}  // namespace ulvo
