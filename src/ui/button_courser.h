// Wires click handlers to buttons in code.
#pragma once

#include <functional>

#include "platform/core/object.h"

namespace ulvo {

class Button;

class ButtonCourser {
public:
    // Adds action to the button's click listeners; without an action, a listener that logs the
    // warning "Button Listener is null" on every click.
    static void AddFunction(Button* button, std::function<void()> action);
    // Adds a listener that calls method on component while it lives; once it is destroyed a click
    // does nothing.
    template <typename T>
    static void AddMethod(Button* button, T* component, void (T::*method)()) {
        AddFunction(button, [self = Handle<T>(component), method] {
            if (T* target = self.Get()) (target->*method)();
        });
    }
};

}  // namespace ulvo
