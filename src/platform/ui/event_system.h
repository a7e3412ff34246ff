// Pointer hit testing against the UI and delivery of pointer events to UI handlers.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/ui/pointer_events.h"

namespace ulvo {

class Component;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// The UI drawing pass (UiSystem) records every raycast target it draws, with its place on screen, in
// drawing order; hit tests read that record, so they see what the player saw in the last frame.
class EventSystem {
public:
    // The program's one event system.
    static EventSystem& current();

    // Every raycast target under the screen point (screen space), topmost first: later canvases
    // over earlier ones, later siblings over earlier ones, children over parents.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;
    // The topmost raycast target's object under the point; null when none.
    GameObject* RaycastTop(Vec2 screen) const;
    // True when a raycast target is under the pointer (Input::mousePosition).
    bool IsPointerOverGameObject() const;

    // Reads this frame's pointer input and sends down, up, click, enter, exit, drag and scroll
    // events. The backends call it once per frame, before the frame loop runs.
    void Process();
    // Forgets the press, hover and drag state (a new run).
    void Reset();

    // Drawing side: start a new record, and add one target (draw-space corners bl, tl, tr, br).
    void BeginTargets(int viewportHeight);
    void AddTarget(GameObject* node, Graphic* graphic, const Vec2 corners[4], bool axisAligned, const RectF& bounds,
                   const RectF* clip);
    size_t targetCount() const { return targets_.size(); }

    // Pointer movement (pixels) before a press turns into a drag.
    static constexpr float kDragThreshold = 10;

private:
    struct Target {
        Handle<GameObject> node;
        Handle<Graphic> graphic;
        Vec2 corners[4];
        RectF bounds;
        RectF clip;
        bool hasClip = false;
        bool axisAligned = true;
    };
    static bool Hits(const Target& t, Vec2 drawPoint);

    std::vector<Target> targets_;
    float viewportHeight_ = 960;

    void UpdateHover(GameObject* hit);

    PointerEventData data_;
    std::vector<Handle<GameObject>> hovered_;  // the node under the pointer and its parents
    Handle<GameObject> pressDown_;             // owner of the handler that got the down event
    Handle<GameObject> pressClick_;            // owner of the click handler under the press
    Handle<GameObject> dragTarget_;
    bool pressed_ = false;
    bool eligibleForClick_ = false;
    Vec2 lastPosition_{};
};

// Finds the nearest active, enabled component implementing handler interface T on node or a parent.
template <typename T>
T* FindEventHandler(GameObject* node, GameObject** owner = nullptr);

}  // namespace ulvo

#include "platform/core/game_object.h"

namespace ulvo {

template <typename T>
T* FindEventHandler(GameObject* node, GameObject** owner) {
    for (GameObject* n = node; n; n = n->parent()) {
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) {
                if (owner) *owner = n;
                return h;
            }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace ulvo
