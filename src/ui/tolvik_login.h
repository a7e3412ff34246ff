// The account login form: e-mail and password fields, the login and close buttons and a warning
// line. Each time it is shown its fields are empty and its warning hidden.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace ulvo {

class TolvikLogin : public Component {
    ULVO_COMPONENT(TolvikLogin)
public:
    static constexpr std::string_view EMPTY_MESSAGE = "Email and/or password is empty!";
    static constexpr std::string_view WRONG_MESSAGE = "Email and/or password is wrong!";
    static constexpr std::string_view CONNECTION_MESSAGE = "Connection Error!";

    Handle<Button> logonBtn;
    Handle<Button> closeBtn;           // hides the form and returns to the login choices
    Handle<InputField> usernameInput;  // the e-mail
    Handle<InputField> passwordInput;
    Handle<Text> warningText;

    static void DescribeFields(FieldList<TolvikLogin>& fields);

    // The account login: a warning and no request when a field is empty; otherwise the server's
    // login, then the game on success or the warning its status calls for. A press while a login
    // runs does nothing.
    Task Login();
    // The warning for the status of a failed login: 500 the credentials, above 500 the
    // connection, anything else none (empty).
    static std::string_view WarningFor(int64_t status);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace ulvo
