// Draws the world's sprites through the main camera.
#include "platform/render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace ulvo {
namespace {

// A sprite on a physics body is drawn between the body's last two poses, so that it moves every
// frame even when a frame runs no fixed step.
void DrawnPose(const SpriteRenderer& sprite, Vec3& position, float& rotation) {
    // Without a body, or when the body has no pose to give, the transform's position stands. z
    // keeps the transform's value either way, as the pose supplies x and y alone.
    const auto* body = sprite.gameObject()->GetComponent<Rigidbody2D>();
    Vec2 at;
    if (body && body->InterpolatedPose(Time::fixedStepFraction(), at, rotation)) {
        position.x = at.x;
        position.y = at.y;
    }
}

}  // namespace

std::vector<SpriteRenderer*> WorldRenderer::DrawOrder(Scene& scene, const Camera& camera) {
    found_.clear();
    scene.Root()->GetComponentsInChildren(found_);
    entries_.clear();
    const Vec3 camPos = camera.transform().position();
    const Vec3 forward = Normalize(camera.forward);
    int index = 0;
    for (SpriteRenderer* s : found_) {
        if (!s->enabled() || s->sprite.empty()) continue;
        // Signed distance along the view direction: with the camera at z -10 looking along (0, 0,
        // 1), a sprite at z 2 has depth 12.
        const float depth = Dot(s->transform().position() - camPos, forward);
        entries_.push_back({s->sortingOrder, depth, index++, s});
    }
    // std::sort is not stable, so the index settles ties; without it sprites at equal depth could
    // swap places between frames.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    std::vector<SpriteRenderer*> order;
    order.reserve(entries_.size());
    for (const Entry& e : entries_) order.push_back(e.sprite);
    return order;
}

void WorldRenderer::Draw(Scene& scene, const Camera& camera, Renderer& renderer) {
    // Pixels per world unit: 0.02 units per pixel gives 50.
    const float ppu = 1.0f / camera.UnitsPerPixel();
    const float viewW = static_cast<float>(Screen::width()), viewH = static_cast<float>(Screen::height());
    for (SpriteRenderer* s : DrawOrder(scene, camera)) {
        if (s->color.a <= 0) continue;
        const Transform& t = s->transform();
        const Vec3 scale = t.lossyScale();
        // Both keep the sign of the scale here; the quad takes the absolute size and the sign
        // turns into a flip below.
        const float w = s->size.x * scale.x * ppu, h = s->size.y * scale.y * ppu;
        if (w == 0 || h == 0) continue;
        Vec3 position = t.position();
        float rotation = t.rotation();
        DrawnPose(*s, position, rotation);
        const Vec3 screen = camera.WorldToScreenPoint(position);
        const float aw = std::fabs(w), ah = std::fabs(h);
        QuadCommand q;
        // Screen y runs up and dest.y runs down, so both the position and the pivot are turned
        // over. With viewH 960, screen.y 300, ah 100 and pivot.y 0.25 the top edge is 660 - 75 =
        // 585.
        q.dest = {screen.x - s->pivot.x * aw, (viewH - screen.y) - (1 - s->pivot.y) * ah, aw, ah};
        // Skip what lies wholly outside the viewport (a rotation never reaches past the diagonal).
        const float reach = aw + ah;
        if (q.dest.x > viewW + reach || q.dest.y > viewH + reach || q.dest.x + reach < 0 || q.dest.y + reach < 0)
            continue;
        q.texture = renderer.Picture(s->sprite, static_cast<int>(std::ceil(aw)), static_cast<int>(std::ceil(ah)));
        if (!q.texture) continue;
        q.pivot = {s->pivot.x, 1 - s->pivot.y};
        q.rotation = rotation;
        q.color = s->color;
        // A negative scale mirrors the picture, and together with the flip flag the two cancel
        // out, so the quad is flipped when exactly one of them holds.
        q.flipX = s->flipX != (w < 0);
        q.flipY = s->flipY != (h < 0);
        renderer.DrawQuad(q);
    }
}

}  // namespace ulvo
