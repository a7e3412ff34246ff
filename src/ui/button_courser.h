// Wires click handlers to buttons in code.
#pragma once

#include <functional>

namespace ulvo {

class Button;

class ButtonCourser {
public:
    // Adds action to the button's click listeners; without an action, a listener that logs the
    // warning "Button Listener is null" on every click.
    static void AddFunction(Button* button, std::function<void()> action);
};

}  // namespace ulvo
