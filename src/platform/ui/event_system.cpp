// Pointer hit testing against the UI and delivery of pointer events.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/graphic.h"

namespace ulvo {
namespace {

// The sign tells on which side of the line a→b the point p lies, and 0 means on it. For a (0, 0),
// b (0, 10) and p (5, 5) it is -50.
float CrossZ(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Looks at owner alone, without climbing to parents as FindEventHandler does, and serves just the
// first matching component. A null owner is ignored, so callers can pass the result of an empty
// handle.
template <typename T, typename Call>
void SendTo(GameObject* owner, Call call) {
    if (!owner) return;
    for (const auto& c : owner->components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) {
            // Returning at once keeps the loop off the component list, which the handler may have
            // changed.
            call(*h);
            return;
        }
}

}  // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

void EventSystem::BeginTargets(int viewportHeight) {
    targets_.clear();
    viewportHeight_ = static_cast<float>(viewportHeight);
}

// Call it in drawing order, after BeginTargets: the hit tests walk the list backwards to find the
// topmost target. The corners and the clip are copied, so the caller's need to last just for the
// call.
void EventSystem::AddTarget(GameObject* node, Graphic* graphic, const Vec2 corners[4], bool axisAligned,
                            const RectF& bounds, const RectF* clip) {
    Target t;
    t.node = node;
    t.graphic = graphic;
    std::copy(corners, corners + 4, t.corners);
    t.bounds = bounds;
    t.axisAligned = axisAligned;
    if (clip) {
        t.clip = *clip;
        t.hasClip = true;
    }
    targets_.push_back(t);
}

// The clip and the bounding box reject most points cheaply; the edge test is needed just for
// turned or mirrored nodes, whose box is larger than their shape or whose corner order differs.
bool EventSystem::Hits(const Target& t, Vec2 p) {
    if (t.hasClip && !t.clip.Contains(p)) return false;
    if (!t.bounds.Contains(p)) return false;
    if (t.axisAligned) return true;
    // Inside a convex quad: the point is on the same side of all four edges.
    const Vec2* c = t.corners;
    const float d0 = CrossZ(c[0], c[1], p), d1 = CrossZ(c[1], c[2], p), d2 = CrossZ(c[2], c[3], p),
                d3 = CrossZ(c[3], c[0], p);
    // Both signs are accepted because mirroring reverses the corner order. A zero counts for
    // either, so a point on an edge is a hit.
    const bool allNeg = d0 <= 0 && d1 <= 0 && d2 <= 0 && d3 <= 0;
    const bool allPos = d0 >= 0 && d1 >= 0 && d2 >= 0 && d3 >= 0;
    return allNeg || allPos;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    // Screen y grows upwards and draw-space y downwards: with a height of 960, screen y 900
    // becomes 60.
    const Vec2 p{screen.x, viewportHeight_ - screen.y};
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!Hits(*it, p)) continue;
        GameObject* node = it->node.Get();
        Graphic* graphic = it->graphic.Get();
        // The record dates from the last layout, so a node may have gone or been deactivated
        // since; skipping it lets targets beneath be found.
        if (!node || !graphic || !node->activeInHierarchy()) continue;
        out.push_back({node, graphic});
    }
}

// Must filter targets exactly as RaycastAll does, so that its result equals that list's first
// entry.
GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    const Vec2 p{screen.x, viewportHeight_ - screen.y};
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!Hits(*it, p)) continue;
        GameObject* node = it->node.Get();
        if (node && it->graphic.Get() && node->activeInHierarchy()) return node;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(Input::mousePosition().xy()) != nullptr; }

// The recorded targets and lastPosition_ stay, so the next delta is still measured from the last
// pointer position.
void EventSystem::Reset() {
    hovered_.clear();
    pressDown_.Reset();
    pressClick_.Reset();
    dragTarget_.Reset();
    pressed_ = false;
    eligibleForClick_ = false;
    data_ = {};
}

// Sends events just for the difference between the old and new parent chains: moving between two
// children of one panel sends the panel nothing. Exits go out before enters, and hovered_ is
// replaced last because both loops compare against the old chain.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    for (GameObject* n = hit; n; n = n->parent()) chain.push_back(n);
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    for (const Handle<GameObject>& old : hovered_)
        if (!contains(chain, old))
            SendTo<IPointerExitHandler>(old.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (const Handle<GameObject>& now : chain)
        if (!contains(hovered_, now))
            SendTo<IPointerEnterHandler>(now.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    hovered_ = std::move(chain);
}

// The order of the steps matters: hover, press, drag, release, scroll. A press and a release
// within one frame are therefore both handled, and all steps use the one hit found at the start.
void EventSystem::Process() {
    const Vec2 pos = Input::mousePosition().xy();
    data_.position = pos;
    data_.delta = pos - lastPosition_;
    lastPosition_ = pos;
    data_.scrollDelta = Input::mouseScrollDelta();
    data_.button = 0;
    GameObject* hit = RaycastTop(pos);
    data_.pointerCurrentRaycast = hit;
    UpdateHover(hit);

    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        eligibleForClick_ = true;
        data_.dragging = false;
        data_.pressPosition = pos;
        GameObject* owner = nullptr;
        if (auto* h = FindEventHandler<IPointerDownHandler>(hit, &owner)) h->OnPointerDown(data_);
        pressDown_ = owner;
        // Just the owner is wanted here. FindEventHandler sets it to null when nothing matches, so
        // the previous search's owner cannot carry over.
        FindEventHandler<IPointerClickHandler>(hit, &owner);
        pressClick_ = owner;
        FindEventHandler<IDragHandler>(hit, &owner);
        dragTarget_ = owner;
    }

    // Measures the straight distance from the press point, not the path travelled: an offset of
    // (6, 8) has length 10 and starts the drag.
    if (pressed_ && !data_.dragging && dragTarget_.Get() && (pos - data_.pressPosition).Length() >= kDragThreshold) {
        data_.dragging = true;
        SendTo<IBeginDragHandler>(dragTarget_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A drag taken over by another node (a scroll view behind a button) cancels the click.
        if (pressDown_.Get() != dragTarget_.Get()) {
            SendTo<IPointerUpHandler>(pressDown_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            // With the handle cleared, the later release does not send this node a second up
            // event.
            pressDown_.Reset();
            eligibleForClick_ = false;
        }
    }
    if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0))
        SendTo<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });

    // A release without a recorded press, for example after Reset, is ignored.
    if (Input::GetMouseButtonUp(0) && pressed_) {
        SendTo<IPointerUpHandler>(pressDown_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        GameObject* owner = nullptr;
        auto* click = FindEventHandler<IPointerClickHandler>(hit, &owner);
        // Compares handler owners rather than hit nodes, so pressing a button's label and
        // releasing on its icon still clicks. A node that is both down handler and drag target
        // keeps its click even after a drag.
        if (click && eligibleForClick_ && owner == pressClick_.Get()) click->OnPointerClick(data_);
        if (data_.dragging) SendTo<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
        pressed_ = false;
        data_.dragging = false;
        pressDown_.Reset();
        pressClick_.Reset();
        dragTarget_.Reset();
    }

    if (data_.scrollDelta.x != 0 || data_.scrollDelta.y != 0) {
        GameObject* owner = nullptr;
        if (auto* h = FindEventHandler<IScrollHandler>(hit, &owner)) h->OnScroll(data_);
    }
}

}  // namespace ulvo
