// A picture placed in the world: drawn by the world camera, ordered by depth then scene order.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

class SpriteRenderer : public Component {
    ULVO_COMPONENT(SpriteRenderer)
public:
    std::string sprite;       // picture asset path without extension ("Art/Effects/Coin")
    Vec2 size{1, 1};          // world units before the object's scale
    Color color{1, 1, 1, 1};  // tint and alpha
    bool flipX = false;
    bool flipY = false;
    Vec2 pivot{0.5f, 0.5f};  // the object's position within the picture (0..1 from bottom-left)
    int sortingOrder = 0;    // drawn before higher orders, whatever the depth

    static void DescribeFields(FieldList<SpriteRenderer>& f);
};

}  // namespace ulvo
