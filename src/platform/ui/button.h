// A clickable UI node: click listeners, and pressed and disabled looks on its target graphic.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace ulvo {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
    ULVO_COMPONENT(Button)
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // tinted by state; the node's own graphic when empty
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    std::string disabledSprite;  // shown by an Image target while not interactable
    UiEvent onClick;             // runs on a click while interactable
    UiEvent onRefusedClick;      // runs on a click while not interactable (a press on a disabled look)

    static void DescribeFields(FieldList<Button>& f);

    // Interactable, and no enclosing canvas group forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    bool pressed_ = false;
};

}  // namespace ulvo
