// A rectangle of whole pixels (left, top, width, height; y down) and the set operations on it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ulvo {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;

    bool Empty() const { return w <= 0 || h <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{w} * h; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    // The pixels both hold; empty (0×0 at the origin) when they share none.
    PixelRect Intersect(const PixelRect& o) const {
        const int left = std::max(x, o.x), top = std::max(y, o.y);
        const int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        const int left = std::min(x, o.x), top = std::min(y, o.y);
        return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
    }
    // True when every pixel of o lies in this rectangle (an empty o lies everywhere).
    bool Contains(const PixelRect& o) const {
        return o.Empty() || (o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom());
    }
};

}  // namespace ulvo
