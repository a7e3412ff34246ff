// A UI picture, optionally filled in part; radial fills are drawn as triangle geometry.
#include "platform/ui/image.h"

#include <cmath>
#include <vector>

namespace ulvo {

void Image::DescribeFields(FieldList<Image>& f) {
    f("sprite", &Image::sprite);
    f("color", &Image::color);
    f("raycastTarget", &Image::raycastTarget);
    f("fillMethod", &Image::fillMethod);
    f("fillAmount", &Image::fillAmount);
    f("fillOrigin", &Image::fillOrigin);
    f("fillClockwise", &Image::fillClockwise);
}

void Image::Draw(const UiDrawContext& ctx, const UiNodeGeometry& g) {
    if (!ctx.renderer) return;
    const Color c = DrawColor(ctx);
    // Skips invisible images and those under half a pixel before a picture is requested.
    if (c.a <= 0 || g.bounds.w < 0.5f || g.bounds.h < 0.5f) return;
    const Texture* tex = nullptr;
    const std::string& path = overrideSprite.empty() ? sprite : overrideSprite;
    // With no path at all, tex stays null and drawing goes on with the colour alone.
    if (!path.empty()) {
        // Rounds the size up, so the requested picture is not smaller than the box it covers.
        tex = ctx.renderer->Picture(path, static_cast<int>(std::ceil(g.bounds.w)),
                                    static_cast<int>(std::ceil(g.bounds.h)));
        // A missing picture draws nothing (the renderer logged it), rather than a stand-in box.
        if (!tex) return;
    }
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(*ctx.renderer, tex, c, g);
        return;
    }
    Vec2 min{0, 0}, max{1, 1};
    if (fillMethod != FillMethod::None) ImageFill::Linear(fillMethod, fillAmount, fillOrigin, min, max);
    // An empty fill range draws nothing.
    if (max.x <= min.x || max.y <= min.y) return;
    DrawPart(*ctx.renderer, tex, c, g, min, max);
}

// min and max are fractions of the rectangle from its bottom-left, and the same fractions select
// the texture part, so a partial fill crops the picture instead of squeezing it.
void Image::DrawPart(Renderer& r, const Texture* tex, Color c, const UiNodeGeometry& g, Vec2 min, Vec2 max) {
    if (g.axisAligned) {
        QuadCommand q;
        q.texture = tex;
        q.color = c;
        // The vertical axis flips because draw space runs downwards. Filling the bottom quarter of
        // a box 200 high (max.y 0.25) starts 150 below its top, is 50 high and uses v from 0.75 to
        // 1.
        q.dest = {g.bounds.x + g.bounds.w * min.x, g.bounds.y + g.bounds.h * (1 - max.y), g.bounds.w * (max.x - min.x),
                  g.bounds.h * (max.y - min.y)};
        q.u0 = min.x;
        q.u1 = max.x;
        q.v0 = 1 - max.y;
        q.v1 = 1 - min.y;
        r.DrawQuad(q);
        return;
    }
    // A turned or mirrored node cannot be given as a plain rectangle, so its corners are
    // interpolated and drawn as two triangles sharing the diagonal from vertex 0 to 2.
    const Vertex v[4] = {{g.At(min.x, min.y), c, {min.x, 1 - min.y}},
                         {g.At(min.x, max.y), c, {min.x, 1 - max.y}},
                         {g.At(max.x, max.y), c, {max.x, 1 - max.y}},
                         {g.At(max.x, min.y), c, {max.x, 1 - min.y}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(tex, v, kIndices);
}

// Takes the filled shape as a fan of unit-square points, which serve as both position and, with y
// flipped, texture coordinates. Fewer than three points enclose no area.
void Image::DrawRadial(Renderer& r, const Texture* tex, Color c, const UiNodeGeometry& g) {
    const std::vector<Vec2> fan = ImageFill::Radial(fillAmount, fillOrigin, fillClockwise);
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(fan.size());
    for (Vec2 p : fan) vertices.push_back({g.At(p.x, p.y), c, {p.x, 1 - p.y}});
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    // Each triangle joins point 0 to two neighbouring points, so 5 points give 3 triangles and 9
    // indices.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    r.DrawGeometry(tex, vertices, indices);
}

ULVO_REGISTER_COMPONENT(Image)

}  // namespace ulvo
