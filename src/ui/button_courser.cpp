/*
 * Adds click handlers to buttons, skipping a null button and replacing an empty action, which
 * would throw when called.
 */
#include "ui/button_courser.h"

#include "platform/ui/button.h"
#include "util/l_logger.h"

namespace ulvo {

void ButtonCourser::AddFunction(Button* button, std::function<void()> action) {
    if (!button) return;
    if (!action) action = [] { LLogger::W("Button Listener is null"); };
    button->onClick.AddListener(std::move(action));
}

}  // namespace ulvo
