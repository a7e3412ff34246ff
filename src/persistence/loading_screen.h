// The loading and login screen: the progress of start-up, then the login choices and the account
// form in front of the game until a login has succeeded.
#pragma once

#include <string>

#include "persistence/login_screen.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/start_up_step.h"

namespace ulvo {

class LoadingScreen : public Component {
    ULVO_COMPONENT(LoadingScreen)
public:
    Handle<LoginScreen> loginScreen;
    Handle<GameObject> tolvikLoginScreen;  // the account form
    Handle<Image> progressFill;            // a horizontal fill that follows start-up
    Handle<Text> stepText;                 // what start-up is doing
    Handle<Text> failureText;              // shown when a start-up step fails

    static void DescribeFields(FieldList<LoadingScreen>& fields);

    // Waits for the login panel's own set-up.
    Task Init();
    // Shows or hides the panel of the login choices.
    void ActivateLoginScreen(bool act);
    // The progress bar and caption of a start-up step that begins.
    void ShowStep(StartUpStep step);
    // Says which start-up step failed; the bar stops where it was.
    void ShowFailure(StartUpStep step);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ulvo
