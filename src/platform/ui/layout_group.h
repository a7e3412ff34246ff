// Base of the layout groups: components that place and size their children.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/ui/text_anchor.h"

namespace ulvo {

class GameObject;
class RectTransform;
struct Rect;

// Inner margins, reference units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Read from [left, right, top, bottom] or {"left": …, "right": …, "top": …, "bottom": …}.
template <>
struct FieldTraits<RectOffset> {
    static constexpr bool kHasReferences = false;
    static void Read(RectOffset& v, const nlohmann::json& j, FieldReadContext& ctx) {
        static const char* const names[] = {"left", "right", "top", "bottom"};
        if (!ReadFloats(j, &v.left, 4, names)) ctx.Error("expected [left, right, top, bottom]");
    }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group wants on an axis (0 = x, 1 = y): the minimum or the preferred one.
    virtual float CalculateSize(int axis, bool minimum) = 0;
    // Places and sizes the children inside the group's rectangle (called by the layout pass).
    virtual void Arrange(const Rect& rect) = 0;

protected:
    // The children the group lays out: active, with a RectTransform, not ignoring layout.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Puts a child at (x, y) from the group rectangle's top-left corner (y downwards), with a size.
    static void PlaceChild(RectTransform& child, const Rect& rect, float x, float y, float width, float height);
};

}  // namespace ulvo
