// The panel of the two login choices: as a guest, or with an account.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

class LoginScreen : public Component {
    ULVO_COMPONENT(LoginScreen)
public:
    Handle<Button> tolvikLogin;  // opens the account form
    Handle<Button> guestLogin;
    Handle<Text> warningText;  // "Connection Error!" after a login the server did not answer
    Handle<Text> hintText;     // the line under the title: what the choices do
    Handle<Text> guestLabel;   // the guest button's caption

    static void DescribeFields(FieldList<LoginScreen>& fields);

    // Waits one frame and ends.
    Task Init();
    // Shows a warning line with message, or hides it for an empty message.
    static void ShowWarning(Text* warning, std::string_view message);
};

}  // namespace ulvo
