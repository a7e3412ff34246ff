// The parts of the picture to draw again.
#include "platform/render/damage_region.h"

#include <limits>

namespace ulvo {

// Overlapping rectangles merge whatever it costs. Others merge when the union adds at most 1024
// pixels plus a quarter of their own area: two 100×100 rectangles side by side, 10 apart, have a
// union of 21000 against a limit of 26024.
bool DamageRegion::WorthMerging(const PixelRect& a, const PixelRect& b) {
    if (a.Overlaps(b)) return true;
    const int64_t own = a.Area() + b.Area();
    return a.Union(b).Area() <= own + kMergeSlack + own / 4;
}

void DamageRegion::Add(PixelRect rect) {
    if (rect.Empty()) return;
    // A grown rectangle may now reach others: merge until it reaches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (!WorthMerging(rects_[i], rect)) continue;
            rect = rect.Union(rects_[i]);
            // The grown rectangle may now reach ones already passed over, so the scan restarts
            // from the first.
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects_.push_back(rect);
    // One over the limit, 25, becomes 23 after the pair is taken out, so the nested Add ends at 24
    // or fewer.
    if (rects_.size() > kMaxRects) MergeCheapestPair();
}

void DamageRegion::MergeCheapestPair() {
    size_t bestA = 0, bestB = 1;
    int64_t bestWaste = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < rects_.size(); ++a)
        for (size_t b = a + 1; b < rects_.size(); ++b) {
            const int64_t waste = rects_[a].Union(rects_[b]).Area() - rects_[a].Area() - rects_[b].Area();
            if (waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
        }
    const PixelRect merged = rects_[bestA].Union(rects_[bestB]);
    // bestB is always the larger index, so erasing it first leaves bestA valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    // Adding it again merges whatever it has come to overlap.
    Add(merged);
}

// A rectangle held only by several neighbours together gives false.
bool DamageRegion::Covers(const PixelRect& rect) const {
    for (const PixelRect& r : rects_)
        if (r.Contains(rect)) return true;
    return false;
}

bool DamageRegion::Touches(const PixelRect& rect) const {
    for (const PixelRect& r : rects_)
        if (r.Overlaps(rect)) return true;
    return false;
}

// A plain sum counts no pixel twice because Add leaves no overlaps.
int64_t DamageRegion::Area() const {
    int64_t sum = 0;
    for (const PixelRect& r : rects_) sum += r.Area();
    return sum;
}

}  // namespace ulvo
