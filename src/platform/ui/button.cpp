// A clickable UI node.
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace ulvo {

void Button::DescribeFields(FieldList<Button>& f) {
    f("interactable", &Button::interactable);
    f("targetGraphic", &Button::targetGraphic);
    f("normalColor", &Button::normalColor);
    f("pressedColor", &Button::pressedColor);
    f("disabledColor", &Button::disabledColor);
    f("disabledSprite", &Button::disabledSprite);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Button::Target() const {
    // The fallback is looked up on each call and not stored, so targetGraphic itself stays empty.
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData& event) {
    if (event.button == 0 && IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

// Sliding back on while still holding does not restore the pressed look, as only a down event sets
// it.
void Button::OnPointerExit(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData& event) {
    // Filtered first, so onRefusedClick runs only for a primary click on an enabled button that is
    // not interactable.
    if (event.button != 0 || !isActiveAndEnabled()) return;
    if (IsInteractable()) onClick.Invoke();
    else onRefusedClick.Invoke();
}

void Button::LateUpdate() {
    Graphic* g = Target();
    if (!g) return;
    const bool usable = IsInteractable();
    // Chosen anew each frame, so a change in an enclosing canvas group shows without a notice;
    // disabled wins over pressed.
    g->SetTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
    // With no disabledSprite the image's overrideSprite is left alone; otherwise it is overwritten
    // every frame.
    if (auto* image = dynamic_cast<Image*>(g); image && !disabledSprite.empty())
        image->overrideSprite = usable ? std::string() : disabledSprite;
}

void Button::OnDisable() {
    // Otherwise a button disabled in mid-press could come back still looking pressed.
    pressed_ = false;
    if (Graphic* g = Target()) g->SetTint({1, 1, 1, 1});
}

ULVO_REGISTER_COMPONENT(Button)

}  // namespace ulvo
