// A rectangular 2D collider.
#pragma once

#include "platform/physics/collider_2d.h"

namespace ulvo {

class BoxCollider2D : public Collider2D {
    ULVO_COMPONENT(BoxCollider2D)
public:
    static void DescribeFields(FieldList<BoxCollider2D>& f);

    // Full width and height in metres in the object's local space.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Placement& placement) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace ulvo
