// The shared dimmed backdrop behind modal content; its children are the modals.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"

namespace ulvo {

class MainModalWindow : public Component {
    ULVO_COMPONENT(MainModalWindow)
public:
    std::vector<Handle<GameObject>> children;  // the direct child nodes, collected by Init

    static void DescribeFields(FieldList<MainModalWindow>&) {}

    // Staged: collects the direct children, a tick after every third.
    Task Init();
    // Closes the topmost open modal (the last shown child); the backdrop goes when none is left.
    // False when the window was not shown.
    bool CloseTopmost();
};

}  // namespace ulvo
