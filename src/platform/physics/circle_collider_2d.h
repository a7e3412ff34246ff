// A circular 2D collider.
#pragma once

#include "platform/physics/collider_2d.h"

namespace ulvo {

class CircleCollider2D : public Collider2D {
    ULVO_COMPONENT(CircleCollider2D)
public:
    static void DescribeFields(FieldList<CircleCollider2D>& f);

    // Metres in the object's local space; the larger world scale axis scales it.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Placement& placement) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace ulvo
