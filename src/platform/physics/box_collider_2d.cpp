/*
 * Supplies the box shape for the shared collider base: the full size becomes half extents in the
 * carrying body's frame, and a new size makes a live collider rebuild its fixture.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace ulvo {
namespace {

// Box2D needs a box of some area; smaller half extents are raised to this.
constexpr float kSmallestHalfExtent = 0.001f;

}  // namespace

void BoxCollider2D::DescribeFields(FieldList<BoxCollider2D>& f) {
    DescribeColliderFields(f);
    f("size", &BoxCollider2D::size_);
}
ULVO_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Placement& placement) const {
    b2PolygonShape shape;
    // A size of 2 under scale 3 gives a half extent of 3; a negative size counts by its magnitude.
    const float hx = std::max(kSmallestHalfExtent, std::fabs(size_.x) * placement.scale.x * 0.5f);
    const float hy = std::max(kSmallestHalfExtent, std::fabs(size_.y) * placement.scale.y * 0.5f);
    shape.SetAsBox(hx, hy, {placement.center.x, placement.center.y}, placement.angle);
    // Box2D copies the shape in CreateFixture, so a local one is enough.
    def.shape = &shape;
    return body->CreateFixture(&def);
}

}  // namespace ulvo
