// The world camera's conversions between screen space and world space.
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/screen.h"

namespace ulvo {
namespace {

Handle<Camera> g_main;

// Depth-first walk, parent before children, that skips inactive subtrees. A tagged camera ends it
// at once; firstAny keeps the first enabled camera met, so one pass also finds the fallback.
Camera* FindMain(GameObject* node, Camera*& firstAny) {
    if (!node->activeInHierarchy()) return nullptr;
    if (auto* cam = node->GetComponent<Camera>(); cam && cam->enabled()) {
        if (node->tag == "MainCamera") return cam;
        if (!firstAny) firstAny = cam;
    }
    for (size_t i = 0; i < node->childCount(); ++i)
        if (Camera* found = FindMain(node->GetChild(i), firstAny)) return found;
    return nullptr;
}

Vec3 Forward(const Camera& c) {
    const Vec3 f = Normalize(c.forward);
    // Normalize returns zero for a near-zero vector; +z then keeps the view basis valid.
    return f == Vec3{} ? Vec3{0, 0, 1} : f;
}

}  // namespace

void Camera::DescribeFields(FieldList<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize);
    f("forward", &Camera::forward);
    f("backgroundColor", &Camera::backgroundColor);
    f("depth", &Camera::depth);
}

Camera* Camera::main() {
    // A cached camera whose object is inactive is passed over and the scene searched again.
    if (Camera* cached = g_main.Get(); cached && cached->gameObject()->activeInHierarchy()) return cached;
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    Camera* firstAny = nullptr;
    Camera* found = FindMain(scene->Root(), firstAny);
    g_main = found ? found : firstAny;
    return g_main.Get();
}

// With orthographicSize 5 and a screen 1000 pixels high, one pixel is 0.01 units.
float Camera::UnitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(Screen::height()); }

Vec3 Camera::Right() const {
    const Vec3 f = Forward(*this);
    // Looking straight up or down, the world's +z plays the part of "up" when building the basis.
    const Vec3 worldUp = std::fabs(f.y) > 0.999f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // This order makes +x the right direction when looking along +z.
    return Normalize(Cross(worldUp, f));
}

// Both inputs are unit length and perpendicular, so the result needs no normalising.
Vec3 Camera::Up() const { return Cross(Forward(*this), Right()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float upp = UnitsPerPixel();
    // Offsets count from the screen centre: at 0.01 units per pixel and height 1000, y = 750 lies
    // 2.5 units above the camera.
    const float dx = (screen.x - Screen::width() * 0.5f) * upp;
    const float dy = (screen.y - Screen::height() * 0.5f) * upp;
    return transform().position() + Right() * dx + Up() * dy + Forward(*this) * screen.z;
}

// Inverse of ScreenToWorldPoint; z comes out negative for a point behind the camera.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 d = world - transform().position();
    const float ppu = 1.0f / UnitsPerPixel();
    return {Dot(d, Right()) * ppu + Screen::width() * 0.5f, Dot(d, Up()) * ppu + Screen::height() * 0.5f,
            Dot(d, Forward(*this))};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    // The given z is replaced by 0 so the ray starts on the camera's plane; all rays of this view
    // are parallel.
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), Forward(*this)};
}

ULVO_REGISTER_COMPONENT(Camera)

}  // namespace ulvo
