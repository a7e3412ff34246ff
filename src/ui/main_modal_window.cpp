/*
 * Gathers the window's child nodes in stages, and closes its modals one at a time from the top
 * down, reading the live child list and not the collected one.
 */
#include "ui/main_modal_window.h"

#include "platform/core/game_object.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MainModalWindow)

Task MainModalWindow::Init() {
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        children.push_back(gameObject()->GetChild(i));
        // Index 0 passes too: with seven children the waits follow the first, fourth and seventh.
        if (i % 3 == 0) co_await Helpers::WaitForFixedUpdate();
    }
}

bool MainModalWindow::CloseTopmost() {
    GameObject* window = gameObject();
    if (!window->activeSelf()) return false;
    // The last sibling is drawn on top.
    for (size_t i = window->childCount(); i > 0; --i) {
        GameObject* child = window->GetChild(i - 1);
        if (child->activeSelf()) {
            child->SetActive(false);
            break;
        }
    }
    // Looks again after the hide, so with two modals open the backdrop stays for the second.
    for (size_t i = 0; i < window->childCount(); ++i) {
        GameObject* child = window->GetChild(i);
        if (child->activeSelf()) return true;
    }
    window->SetActive(false);
    return true;
}

}  // namespace ulvo
