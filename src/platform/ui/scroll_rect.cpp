// A scroll view.
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"

namespace ulvo {

// Turns drags and wheel notches into shifts of the content's anchoredPosition, and coasts on the
// last drag's velocity once the drag ends. Input moves the content without checking edges;
// ClampContent pulls it back after the content is laid out, because the edge test reads rectangles
// and Transform positions from the last layout.
void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("viewport", &ScrollRect::viewport);
    f("horizontal", &ScrollRect::horizontal);
    f("vertical", &ScrollRect::vertical);
    f("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f("inertia", &ScrollRect::inertia);
    f("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x += delta.x;
    if (vertical) c->anchoredPosition.y += delta.y;
}

// Both rectangles are compared in the view's local space, which holds only while the content is a
// direct child of the view. With a view spanning y 0 to 100 and content spanning 20 to 320, the
// result is y = -20.
Vec2 ScrollRect::Overshoot() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return {};
    const Rect vr = view->rect();
    const Rect cr = c->rect();
    const Vec3 lp = c->transform().localPosition();
    const float cMinX = lp.x + cr.x, cMaxX = cMinX + cr.width;
    const float cMinY = lp.y + cr.y, cMaxY = cMinY + cr.height;
    Vec2 d{};
    // Content no wider than the view keeps to its left edge, as does content pulled right of it;
    // content no taller keeps to its top edge, as does content pulled below it.
    if (cr.width <= vr.width || cMinX > vr.x) d.x = vr.x - cMinX;
    else if (cMaxX < vr.xMax()) d.x = vr.xMax() - cMaxX;
    if (cr.height <= vr.height || cMaxY < vr.yMax()) d.y = vr.yMax() - cMaxY;
    else if (cMinY > vr.y) d.y = vr.y - cMinY;
    return d;
}

void ScrollRect::ClampContent() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 d = Overshoot();
    if (d.x == 0 && d.y == 0) return;
    c->anchoredPosition += d;
    // Only the corrected axis stops, so coasting along the other one continues.
    if (d.x != 0) velocity_.x = 0;
    if (d.y != 0) velocity_.y = 0;
    GameObject* parent = c->gameObject()->parent();
    auto* parentRt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Laying the content out again puts the correction into its Transform now instead of at the
    // next layout.
    if (parentRt) c->ApplyLayout(parentRt->rect());
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return 1;
    const float range = c->rect().height - view->rect().height;
    if (range <= 0) return 1;
    const float top = c->transform().localPosition().y + c->rect().yMax();
    // Content 300 high in a view of 100 has a range of 200; with its top 50 above the view's top
    // this gives 0.75.
    return 1 - (top - view->rect().yMax()) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return;
    const float range = c->rect().height - view->rect().height;
    if (range <= 0) return;
    const float v = value < 0 ? 0 : (value > 1 ? 1 : value);
    // Reduces to (current - v) * range: going from 0.75 to 0.25 over 200 raises the content by
    // 100.
    c->anchoredPosition.y += (1 - v - (1 - verticalNormalizedPosition())) * range;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* view = View();
    const Canvas* canvas = Canvas::Of(gameObject());
    if (!view || !canvas) return;
    const float pixelsPerUnit = canvas->ScreenPixelsPerWorldUnit() * std::fabs(view->transform().lossyScale().y);
    if (pixelsPerUnit <= 0) return;
    // Pixels become view units so the content keeps pace with the pointer: 30 pixels at 2 per unit
    // move it 15.
    const Vec2 delta = event.delta / pixelsPerUnit;
    MoveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) velocity_ = delta / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& event) {
    MoveContent({-event.scrollDelta.x * scrollSensitivity, -event.scrollDelta.y * scrollSensitivity});
    velocity_ = {};
}

void ScrollRect::Update() {
    if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the decay independent of frame rate; the cutoff below is needed
    // because the decay alone only approaches zero.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Length() < 1) velocity_ = {};
}

ULVO_REGISTER_COMPONENT(ScrollRect)

}  // namespace ulvo
