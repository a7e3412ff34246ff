// Pointer events that UI components receive by implementing the matching handler interface.
//
//   class Toggle : public Component, public IPointerClickHandler {
//       void OnPointerClick(PointerEventData& e) override { ... }
//   };
// The event system sends each event to the nearest active, enabled handler on the node under the
// pointer or one of its parents.
#pragma once

#include "platform/core/vector_math.h"

namespace ulvo {

class GameObject;

// Where the pointer is and what it did, in screen space (pixels of the viewport, origin bottom-left).
struct PointerEventData {
    Vec2 position;
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel notches this frame, y > 0 away from the user
    int button = 0;
    bool dragging = false;
    GameObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A press and release over the same handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace ulvo
