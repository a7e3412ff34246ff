// The parts of the picture that must be drawn again this frame: a few rectangles that never overlap.
#pragma once

#include <vector>

#include "platform/render/pixel_rect.h"

namespace ulvo {

// Rectangles added are merged with those they overlap, and with those close enough that drawing
// their union costs little more than drawing both; the count stays at most kMaxRects by merging
// the pair whose union wastes the fewest pixels. The region only ever grows until Clear.
class DamageRegion {
public:
    static constexpr size_t kMaxRects = 24;
    // Pixels a merge may add beyond the two rectangles' own (a 32×32 gap), before a fraction of them.
    static constexpr int64_t kMergeSlack = 32 * 32;

    void Clear() { rects_.clear(); }
    void Add(PixelRect rect);
    // True when one rectangle of the region holds all of rect.
    bool Covers(const PixelRect& rect) const;
    // True when rect shares a pixel with the region.
    bool Touches(const PixelRect& rect) const;
    bool Empty() const { return rects_.empty(); }
    int64_t Area() const;
    const std::vector<PixelRect>& rects() const { return rects_; }

private:
    static bool WorthMerging(const PixelRect& a, const PixelRect& b);
    void MergeCheapestPair();

    std::vector<PixelRect> rects_;
};

}  // namespace ulvo
