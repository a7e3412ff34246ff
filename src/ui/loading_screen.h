// The loading and login screen: the progress of start-up, then the login choices and the account
// form in front of the game until a login has succeeded. It sits on the UI manager's loading
// panel and hides it, and with it itself, once a login has succeeded.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/login_mode.h"
#include "ui/login_screen.h"
#include "ui/start_up_step.h"
#include "ui/tolvik_login.h"

namespace ulvo {

class LoadingScreen : public Component {
    ULVO_COMPONENT(LoadingScreen)
public:
    Handle<LoginScreen> loginScreen;
    Handle<ulvo::TolvikLogin> tolvikLoginScreen;  // the account form
    Handle<Image> progressFill;                   // a horizontal fill that follows start-up
    Handle<Text> stepText;                        // what start-up is doing
    Handle<Text> failureText;                     // shown when a start-up step fails
    // Developer and test runs: the guest button is pressed for the player at the hand-over.
    bool autoGuestLogin = false;
    LoginMode loginMode = LoginMode::none;  // the login that succeeded
    // The api_base setting as given ("embedded" or the URL) for the state dump, which stays the
    // same from run to run where the embedded server's port does not; empty: the rest manager's.
    std::string apiBaseSetting;
    // Set when the game server could not start (the program logs why): the choices then say so
    // and, with local saving on, the guest button plays offline.
    bool serverDown = false;

    static constexpr const char* OFFLINE_HINT = "The game server cannot start. Play offline: progress stays here.";
    static constexpr const char* OFFLINE_GUEST = "PLAY OFFLINE";
    static constexpr const char* SERVER_DOWN_HINT = "The game server cannot start, and this game keeps progress there.";

    static void DescribeFields(FieldList<LoadingScreen>& fields);

    // Waits for the login panel's own set-up.
    Task Init();
    // Shows or hides the panel of the login choices.
    void ActivateLoginScreen(bool act);
    // At the hand-over: says so on the choices when the server is down, then presses the guest
    // button when autoGuestLogin says so.
    void RunAutoLogin();
    // The guest login: the server's login, then the game on success, or "Connection Error!" on
    // the choices when the server could not be reached. A press while a login runs does nothing.
    // With the server down it plays offline when local saving is on, and does nothing otherwise.
    Task GuestLogin();
    // Shows the account form in place of the choices; CloseTolvikLogin goes back.
    void TolvikLogin();
    void CloseTolvikLogin();
    // A login has succeeded: the login screen and the loading panel make way for the game.
    void FinishLogin(LoginMode mode);
    // True while a login of either kind runs.
    static bool LoginRunning();
    // The progress bar and caption of a start-up step that begins.
    void ShowStep(StartUpStep step);
    // Says which start-up step failed; the bar stops where it was.
    void ShowFailure(StartUpStep step);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PressGuestLogin();
    // Local saving on: the save file keeps the progress without a server.
    static bool PlaysOffline();

    bool loggedIn_ = false;
};

}  // namespace ulvo
