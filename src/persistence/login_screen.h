// The panel of the two login choices: as a guest, or with an account.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"

namespace ulvo {

class LoginScreen : public Component {
    ULVO_COMPONENT(LoginScreen)
public:
    Handle<Button> tolvikLogin;  // opens the account form
    Handle<Button> guestLogin;

    static void DescribeFields(FieldList<LoginScreen>& fields);

    // Waits one frame and ends.
    Task Init();
};

}  // namespace ulvo
