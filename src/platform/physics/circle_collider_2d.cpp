/*
 * Supplies the circle shape for the shared collider base, placed at the body-local centre; a new
 * radius makes a live collider rebuild its fixture.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace ulvo {
namespace {

// Box2D needs a shape of some size; smaller radii are raised to this.
constexpr float kSmallestRadius = 0.001f;

}  // namespace

void CircleCollider2D::DescribeFields(FieldList<CircleCollider2D>& f) {
    DescribeColliderFields(f);
    f("radius", &CircleCollider2D::radius_);
}
ULVO_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Placement& placement) const {
    b2CircleShape shape;
    shape.m_p.Set(placement.center.x, placement.center.y);
    // Radius 0.5 under scale (2, 3) becomes 1.5. A negative radius ends at the minimum.
    // placement.angle is not needed, since a turned circle is the same circle.
    shape.m_radius = std::max(kSmallestRadius, radius_ * std::max(placement.scale.x, placement.scale.y));
    def.shape = &shape;
    return body->CreateFixture(&def);
}

}  // namespace ulvo
