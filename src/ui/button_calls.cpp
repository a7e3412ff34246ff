/*
 * Adds one listener to the Button on its own node at start; a click then runs the onClick list as
 * it stands at that moment.
 */
#include "ui/button_calls.h"

#include "platform/ui/button.h"
#include "ui/button_courser.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ButtonCalls)

void ButtonCalls::DescribeFields(FieldList<ButtonCalls>& f) { f("onClick", &ButtonCalls::onClick); }

void ButtonCalls::Start() {
    // The listener keeps a handle, so a click after this component is gone does nothing.
    Handle<ButtonCalls> self = this;
    if (Button* button = gameObject()->GetComponent<Button>())
        ButtonCourser::AddFunction(button, [self] {
            if (ButtonCalls* calls = self.Get()) InvokeAll(calls->onClick);
        });
}

}  // namespace ulvo
