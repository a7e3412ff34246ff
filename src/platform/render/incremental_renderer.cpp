// Draws only what changed since the last frame, over a backdrop layer when that pays.
#include "platform/render/incremental_renderer.h"

#include <utility>

namespace ulvo {
namespace {

// A command that changed over at least this share of the picture can start a split.
constexpr int64_t kLargeChangeShare = 7;  // 1/7 of the picture
// A frame splits when it would redraw at least this share of the picture...
constexpr int64_t kSplitOver = 3;  // 3/10
// ...and the lower part changed at most a third of that.
constexpr int64_t kLowerAtMost = 3;

RectF ToRectF(const PixelRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

}  // namespace

void IncrementalRenderer::BeginFrame(Color clear) {
    // The last frame's list becomes previous_ without copying, and the older one is emptied by
    // Reset below.
    std::swap(previous_, current_);
    // BeginKeptFrame comes first in the condition so that it runs on the first frame too, when
    // drawn_ is still false.
    kept_ = output_->BeginKeptFrame(clear) && drawn_;
    const Vec2 size = output_->OutputSize();
    current_.Reset(clear, {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    clips_.clear();
}

// Tries the cheapest way first: go on with the existing split, then start a new one, then draw the
// damage in a single pass over the kept picture. Both layered attempts return false before
// touching the picture, so the next way can start afresh.
void IncrementalRenderer::EndFrame() {
    clips_.clear();
    redraw_ = {};
    redraw_.commands = current_.items().size();
    if (!kept_) {
        layered_ = false;
        DrawSingle(true);
    } else if (!(layered_ && ContinueLayered())) {
        layered_ = false;
        // ContinueLayered may have left a partial region here, and StartLayered needs changed_,
        // which only this comparison fills.
        damage_.Clear();
        DrawList::CollectChanges(previous_, previous_.all(), current_, current_.all(), damage_, &changed_);
        current_.CoverInexact(damage_, current_.all());
        if (!StartLayered()) DrawSingle(false);
    }
    drawn_ = true;
    output_->EndFrame();
}

void IncrementalRenderer::DrawSingle(bool whole) {
    const PixelRect& all = current_.output();
    // Most of the picture: one pass over the list costs less than a pass per rectangle.
    if (whole || damage_.Area() * 10 > all.Area() * 7) {
        damage_.Clear();
        damage_.Add(all);
    }
    redraw_.whole = damage_.rects().size() == 1 && damage_.rects()[0] == all;
    redraw_.rects = damage_.rects().size();
    redraw_.pixels = damage_.Area();
    for (const PixelRect& area : damage_.rects()) Redraw(area, current_.all(), kept_);
}

// The split is counted from the end of the list, so commands added or removed below it move the
// cut: with topCount_ 10, a list of 100 cuts at 90 and one of 103 at 93.
bool IncrementalRenderer::ContinueLayered() {
    const size_t count = current_.items().size();
    if (topCount_ >= count) return false;
    const size_t cut = count - topCount_;
    layerDamage_.Clear();
    // The lower part is compared with the list the layer was last drawn from, since those are the
    // pixels to bring up to date.
    DrawList::CollectChanges(layerList_, layerList_.all(), current_, {0, cut}, layerDamage_);
    current_.CoverInexact(layerDamage_, {0, cut});
    damage_.Clear();
    DrawList::CollectChanges(previous_, {previousCut_, previous_.items().size()}, current_, {cut, count}, damage_);
    // What changes in the layer shows through in the picture, so it must be copied there again.
    // Only upper commands then widen damage_, as the lower ones arrive as finished layer pixels.
    for (const PixelRect& r : layerDamage_.rects()) damage_.Add(r);
    current_.CoverInexact(damage_, {cut, count});
    const int64_t all = current_.output().Area();
    // Goes on only while the damage is at least 3/10 of the picture and the layer's share at most
    // half of it.
    if (damage_.Area() * 10 < all * kSplitOver || layerDamage_.Area() * 2 > damage_.Area()) return false;
    const LayerState layer = output_->BeginLayer();
    // A layer that was not kept has lost the pixels this update builds on. It was still begun, so
    // it has to be ended before giving up.
    if (layer != LayerState::Kept) {
        if (layer != LayerState::Unsupported) output_->EndLayer();
        return false;
    }
    for (const PixelRect& area : layerDamage_.rects()) Redraw(area, {0, cut}, true);
    output_->EndLayer();
    DrawOverLayer(cut);
    return true;
}

bool IncrementalRenderer::StartLayered() {
    const PixelRect& all = current_.output();
    const size_t count = current_.items().size();
    if (damage_.Area() * 10 < all.Area() * kSplitOver) return false;
    size_t cut = 0;
    // The cut is the first changed command, in drawing order, whose bounds fill at least 1/7 of
    // the picture; in 700×100 pixels that is 10000.
    while (cut < count && !(changed_[cut] && current_.items()[cut].bounds.Area() * kLargeChangeShare >= all.Area()))
        ++cut;
    const size_t top = count - cut;
    // Both parts need at least one command, and a top longer than the previous list would make the
    // subtraction below wrap around.
    if (cut == 0 || cut == count || top > previous_.items().size()) return false;
    // The lower part must have changed little this frame too, or keeping it drawn would not pay.
    layerDamage_.Clear();
    DrawList::CollectChanges(previous_, {0, previous_.items().size() - top}, current_, {0, cut}, layerDamage_);
    if (layerDamage_.Area() * kLowerAtMost > damage_.Area()) return false;
    const LayerState layer = output_->BeginLayer();
    if (layer == LayerState::Unsupported) return false;
    // The layer is drawn whole here, so it does not matter whether its old pixels were kept.
    Redraw(all, {0, cut}, true);
    output_->EndLayer();
    topCount_ = top;
    DrawOverLayer(cut);
    return true;
}

// Shared end of both layered ways. The layer must already show the commands before cut, and
// damage_ and layerDamage_ must be final, as the statistics are read from them.
void IncrementalRenderer::DrawOverLayer(size_t cut) {
    const PixelRect& all = current_.output();
    const DrawRange upper{cut, current_.items().size()};
    for (const PixelRect& area : damage_.rects()) {
        const bool whole = area == all;
        if (!whole) output_->PushClip(ToRectF(area));
        output_->DrawLayer(area);
        current_.Draw(*output_, area, upper);
        if (!whole) output_->PopClip();
    }
    // A copy is needed because current_ is swapped and later reset, while the next frame still
    // compares against what the layer shows.
    layerList_.CopyFirst(current_, cut);
    previousCut_ = cut;
    layered_ = true;
    redraw_.whole = damage_.rects().size() == 1 && damage_.rects()[0] == all;
    redraw_.layered = true;
    redraw_.rects = damage_.rects().size();
    redraw_.pixels = damage_.Area();
    redraw_.layerPixels = layerDamage_.Area();
}

void IncrementalRenderer::Redraw(const PixelRect& area, DrawRange range, bool background) {
    const bool whole = area == current_.output();
    const RectF box = ToRectF(area);
    if (!whole) output_->PushClip(box);
    // Over a kept picture or layer the old pixels must be covered first, or translucent commands
    // would blend with what was drawn there before.
    if (background) {
        // What BeginFrame does to the picture: the background, opaque.
        QuadCommand fill;
        fill.dest = box;
        const Color c = current_.clear();
        fill.color = {c.r, c.g, c.b, 1};
        output_->DrawQuad(fill);
    }
    current_.Draw(*output_, area, range);
    if (!whole) output_->PopClip();
}

void IncrementalRenderer::DrawQuad(const QuadCommand& quad) {
    // A quad with no alpha draws nothing in any renderer.
    if (quad.color.a <= 0) return;
    // The clip in force is recorded with the command, since the output sees no clips until the
    // list is drawn in EndFrame.
    current_.AddQuad(quad, output_->PixelForm(quad), Clip(), output_->ClipsExactly(quad));
}

void IncrementalRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                       std::span<const int> indices) {
    current_.AddGeometry(texture, vertices, indices, Clip(), output_->ClipsGeometryExactly());
}

void IncrementalRenderer::PushClip(const RectF& rect) {
    // Each entry is already cut by those under it, so the top one alone is the full clip: 0..100
    // and then 50..150 leaves 50..100.
    clips_.push_back(clips_.empty() ? rect : rect.Intersect(clips_.back()));
}

void IncrementalRenderer::PopClip() {
    // A pop without a matching push is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

// Text is recorded as a quad of its rendered run, at the run's own size, and so is compared and
// redrawn like other quads.
void IncrementalRenderer::DrawText(std::string_view text, int pixelSize, FontStyle style, Color color, Vec2 topLeft) {
    if (text.empty() || color.a <= 0) return;
    const Texture* run = output_->TextRun(text, pixelSize, style);
    if (!run) return;
    QuadCommand quad;
    quad.texture = run;
    quad.dest = {topLeft.x, topLeft.y, static_cast<float>(run->width), static_cast<float>(run->height)};
    quad.color = color;
    DrawQuad(quad);
}

}  // namespace ulvo
