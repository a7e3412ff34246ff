// A scroll view: moves its content inside a clipping viewport with the wheel and by dragging.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

// The content should be a direct child of the viewport (give the viewport a RectMask to clip).
// The content stays within the viewport's edges; content smaller than the viewport sits at its
// top (left). Wheel notches scroll scrollSensitivity reference units each.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ULVO_COMPONENT(ScrollRect)
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // the node's own rectangle when empty
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 80;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting

    static void DescribeFields(FieldList<ScrollRect>& f);

    // 1 at the top of the content, 0 at its bottom (as of the last layout).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    // Layout side: keeps the content within the viewport's edges after the content was laid out.
    void ClampContent();

protected:
    void Update() override;

private:
    RectTransform* View() const;
    // Offset of the content (viewport units) needed to bring it back within the edges.
    Vec2 Overshoot() const;
    void MoveContent(Vec2 delta);

    Vec2 velocity_{};
    bool dragging_ = false;
};

}  // namespace ulvo
