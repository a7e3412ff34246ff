// Small value helpers of the drawing interface.
#include "platform/render/renderer.h"

#include <algorithm>

namespace ulvo {

RectF RectF::Intersect(const RectF& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace ulvo
