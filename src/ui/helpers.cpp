/*
 * Static helpers that share one cached camera handle and one set of raycast buffers. The position
 * conversions get their camera through MainCamera and fall back to the raw position or the origin
 * when there is none. The physics and tween helpers return at once on a null target.
 */
#include "ui/helpers.h"

#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

Camera* Helpers::MainCamera() {
    if (!camera_) camera_ = Camera::main();
    return camera_.Get();
}

bool Helpers::IsOverUi() {
    const Vec3 pointer = Input::mousePosition();
    _eventDataCurrentPosition = {pointer.x, pointer.y};
    // The buffers are static and reused, so the hits of the previous call must go before the new
    // raycast is judged by emptiness.
    _results.clear();
    EventSystem::current().RaycastAll(_eventDataCurrentPosition, _results);
    return !_results.empty();
}

Vec2 Helpers::GetWorldPositionOfCanvasElement(const RectTransform& element) {
    Camera* camera = MainCamera();
    const Vec3 at = element.transform().position();
    if (!camera) return at.xy();
    // A screen point's z is its distance along the camera's view; the element's plane is z = its z.
    const Vec3 eye = camera->transform().position();
    // Depth is measured from the camera: with the camera at z = -10 and the element at z = 5 it is
    // 15.
    const float depth = at.z - eye.z;
    return camera->ScreenToWorldPoint({at.x, at.y, depth}).xy();
}

Vec2 Helpers::GetLocalPointOfCanvasElement(const RectTransform& element) {
    Camera* camera = MainCamera();
    const Vec3 at = element.transform().position();
    return camera ? camera->ScreenToWorldPoint({at.x, at.y, 10}).xy() : at.xy();
}

Vec3 Helpers::GetMousePositionInWorld() {
    Camera* camera = MainCamera();
    if (!camera) return {};
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    const Plane ground({0, 0, 1}, {0, 0, 0});
    float enter = 0;
    return ground.Raycast(ray, enter) ? ray.GetPoint(enter) : Vec3{};
}

void Helpers::DeleteChildren(GameObject* node) {
    if (!node) return;
    for (size_t i = 0; i < node->childCount(); ++i) Destroy(node->GetChild(i));
}

void Helpers::AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec2 explosionPoint, float explosionRadius,
                                float upwardsModifier, ForceMode2D mode) {
    if (!body) return;
    Vec2 d = body->position() - explosionPoint;
    // The random offset replaces the zero distance, so it sets the strength of the push as well as
    // its direction.
    if (d == Vec2{})
        d = {Random::Range(-explosionRadius, explosionRadius), Random::Range(-explosionRadius, explosionRadius)};
    // The distance is taken before the upward bend, so the bend changes only the direction.
    const float m = d.Length();
    // A body exactly on the point with no spread and no upward bend has no direction to go.
    if (m == 0 && upwardsModifier == 0) return;
    if (upwardsModifier != 0) {
        d.y += upwardsModifier;
        d = d.Normalized();
    } else {
        d = d / m;
    }
    // Strength falls linearly: force 8 at distance 0.25 gives 8 * 0.75 = 6, and from distance 1 on
    // the clamp makes it 0.
    const float f = explosionForce * Mathf::Clamp01(1 - m);
    body->AddForce(d * f, mode);
}

void Helpers::UISizeDeltaAnim(RectTransform* rect, Vec2 size, float duration, std::function<void()> action) {
    if (!rect) return;
    GameObject* node = rect->gameObject();
    for (size_t i = 0; i < node->childCount(); ++i) {
        RectTransform* child = node->GetChild(i)->GetComponent<RectTransform>();
        // A child already at the size gets no tween and so no callback; when that holds for every
        // child, action does not run at all.
        if (!child || child->sizeDelta == size) continue;
        // A tween still running on this child would keep writing its size against the new one.
        Tween::Kill(child);
        UiTweens::Size(child, size, duration).SetSnapping(true).OnComplete(action);
    }
}

}  // namespace ulvo
