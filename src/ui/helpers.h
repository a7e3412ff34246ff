// Shared static helpers of the presentation: the cached waits, the main camera and pointer, canvas
// conversions, the coin-burst force and panel size animations.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/task/wait_cache.h"
#include "platform/ui/event_system.h"

namespace ulvo {

class Camera;
class RectTransform;

class Helpers {
public:
    // The main camera, looked up on first use and again only once the cached one is destroyed.
    static Camera* MainCamera();
    // The shared waits of WaitCache, under the names the presentation code uses.
    static const ::ulvo::WaitForSeconds& WaitForSeconds(float seconds) { return WaitCache::Seconds(seconds); }
    static const ::ulvo::WaitForFixedUpdate& WaitForFixedUpdate() { return WaitCache::FixedUpdate(); }
    // True when a UI element that takes pointer events is under the pointer.
    static bool IsOverUi();
    // The element's position read as a screen point, turned into a world point on the plane of the
    // element's rectangle through the main camera.
    static Vec2 GetWorldPositionOfCanvasElement(const RectTransform& element);
    // The same screen point at depth 10 through the main camera, x and y.
    static Vec2 GetLocalPointOfCanvasElement(const RectTransform& element);
    // Where the camera ray through the pointer meets the plane z = 0; the origin when it does not.
    static Vec3 GetMousePositionInWorld();
    // Destroys every child of node.
    static void DeleteChildren(GameObject* node);
    // Pushes the body away from explosionPoint: full force there, nothing at distance 1 or more.
    // An upward modifier other than 0 bends the push upwards; radius only spreads a body that sits
    // exactly on the point.
    static void AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec2 explosionPoint, float explosionRadius,
                                  float upwardsModifier, ForceMode2D mode);
    // Tweens every direct child of rect whose size differs from size to it (snapped to whole
    // units); action runs as each child's tween ends.
    static void UISizeDeltaAnim(RectTransform* rect, Vec2 size, float duration, std::function<void()> action);

private:
    static inline std::vector<RaycastResult> _results;
    static inline Vec2 _eventDataCurrentPosition{};
    static inline Handle<Camera> camera_;
};

}  // namespace ulvo
