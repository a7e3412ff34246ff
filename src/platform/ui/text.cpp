// A UI text label.
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace ulvo {

void Text::DescribeFields(FieldList<Text>& f) {
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("color", &Text::color);
    f("alignment", &Text::alignment);
    f("wrap", &Text::wrap);
    f("richText", &Text::richText);
    f("bold", &Text::bold);
    f("lineSpacing", &Text::lineSpacing);
    f("raycastTarget", &Text::raycastTarget);
    f("bestFit", &Text::bestFit);
    f("minFontSize", &Text::minFontSize);
    f("outlineColor", &Text::outlineColor);
    f("outlineWidth", &Text::outlineWidth);
}

// Looks the request up among the three cached blocks and builds on a miss. The reference points
// into cache_, so it holds only until later misses come round to the same slot; use one block
// before asking for others.
const TextBlock& Text::Layout(int pixelSize, float wrapWidth, Renderer* renderer) {
    // The label colour belongs to the key because it is stored in the runs, and the renderer flag
    // because widths measured without a renderer are estimates.
    LayoutKey key{text, pixelSize, wrapWidth, richText, bold, lineSpacing, color, renderer != nullptr};
    for (CachedLayout& c : cache_)
        if (c.used && c.key == key) return c.block;
    const std::vector<TextSegment> segments =
        richText ? RichText::Parse(text, color) : std::vector<TextSegment>{{text, color}};
    CachedLayout& slot = cache_[nextSlot_];
    // Slots are replaced in turn (0, 1, 2, 0…), whichever was used last.
    nextSlot_ = (nextSlot_ + 1) % 3;
    slot.block = TextLayout::Build(segments, pixelSize, FontStyle{bold}, wrapWidth, lineSpacing, renderer);
    slot.key = std::move(key);
    slot.used = true;
    return slot.block;
}

float Text::PreferredWidth() { return Layout(fontSize, 0, Renderer::Installed()).width; }

// Lays out at the unscaled fontSize, so the result is in local units, whereas Draw lays out in
// scaled pixels.
float Text::PreferredHeight(float wrapWidth) {
    return Layout(fontSize, wrap ? wrapWidth : 0, Renderer::Installed()).height();
}

// Picks the pixel size first, then fetches the block: the fitting search fills cache slots itself
// and could overwrite a block fetched before it.
void Text::Draw(const UiDrawContext& ctx, const UiNodeGeometry& g) {
    if (!ctx.renderer || text.empty()) return;
    const Color tinted = DrawColor(ctx);
    if (tinted.a <= 0) return;
    const int px = FittedPixelSize(g.bounds.w, g.bounds.h, g.pixelScale, ctx.renderer);
    if (px < 1) return;
    const TextBlock& block = Layout(px, wrap ? g.bounds.w : 0, ctx.renderer);
    // The spare height is shared out by the alignment: a 40 px block in a 100 px rectangle starts
    // 0, 30 or 60 px down. A block taller than the rectangle gives a negative spare, so a
    // middle-aligned one sticks out equally at both ends.
    const float top = g.bounds.y + (g.bounds.h - block.height()) * VerticalFactor(alignment);
    const float hf = HorizontalFactor(alignment);
    // Holds only the tint and the inherited alpha. The label's own colour is already in the runs
    // from Layout, and multiplying it in here would apply it twice.
    const Color mul{tint().r, tint().g, tint().b, tint().a * ctx.alpha};
    const FontStyle style{bold};
    const float outline = outlineWidth * g.pixelScale;
    const Color edge{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * mul.a};
    // Eight offset copies make the outline; they share one cached run per text and colour.
    constexpr float kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        const float left = g.bounds.x + (g.bounds.w - line.width) * hf;
        const float y = top + block.lineHeight * static_cast<float>(i);
        for (const TextRun& run : line.runs) {
            // Runs start on whole pixels, and the outline offsets below are rounded too, so the
            // copies stay whole pixels away from the text.
            const Vec2 at{std::round(left + run.x), std::round(y)};
            // Below half a pixel the offsets would round to 0 and the eight copies would land
            // exactly under the text, so they are skipped.
            if (outline >= 0.5f && edge.a > 0)
                for (const auto& d : kRing)
                    ctx.renderer->DrawText(run.text, px, style, edge,
                                           {at.x + std::round(d[0] * outline), at.y + std::round(d[1] * outline)});
            const Color c{run.color.r * mul.r, run.color.g * mul.g, run.color.b * mul.b, run.color.a * mul.a};
            ctx.renderer->DrawText(run.text, px, style, c, at);
        }
    }
}

// With bestFit, searches the whole pixel sizes between the two scaled limits by laying the text
// out at each size tried, and remembers the answer under fitKey_.
int Text::FittedPixelSize(float w, float h, float pixelScale, Renderer* renderer) {
    const int largest = static_cast<int>(std::lround(fontSize * pixelScale));
    // A size below 1 is handed back as it is; Draw then draws nothing.
    if (!bestFit || largest < 1) return largest;
    FitKey key{{text, largest, w, richText, bold, lineSpacing, color, renderer != nullptr}, w, h};
    if (key == fitKey_) return fitted_;
    // Capped at largest so the range is never empty: at scale 1, fontSize 8 with minFontSize 10
    // searches just 8.
    const int smallest = std::max(1, std::min(largest, static_cast<int>(std::lround(minFontSize * pixelScale))));
    const auto fits = [&](int px) {
        const TextBlock& block = Layout(px, wrap ? w : 0, renderer);
        // Half a pixel of tolerance keeps fractional measurements from rejecting a size that fills
        // the rectangle exactly.
        return block.height() <= h + 0.5f && block.width <= w + 0.5f;
    };
    // The largest size that fits; sizes below it fit too, so halve the range each step.
    int lo = smallest, hi = largest;
    // Tries the full size first, so a text that already fits needs one layout and no search.
    if (fits(hi)) lo = hi;
    while (lo < hi) {
        // Rounds up so that the range shrinks every time: with lo 10 and hi 11, rounding down
        // would give 10 and lo = mid would loop forever. If no size fits, lo stays at smallest.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    fitKey_ = std::move(key);
    fitted_ = lo;
    return lo;
}

namespace {

// Visits a node before its children, in child order, which fixes the order in which repeated paths
// are numbered.
void CollectTexts(const GameObject* node, nlohmann::json& out, std::unordered_map<std::string, int>& seen) {
    if (!node->activeInHierarchy()) return;
    for (const auto& c : node->components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->isActiveAndEnabled()) {
            std::string key = node->Path();
            // Counts per path, so siblings of the same name and several labels on one node both
            // get suffixes: the first keeps the plain path, the second gets "#2".
            const int n = ++seen[key];
            if (n > 1) key += "#" + std::to_string(n);
            out[key] = t->text;
        }
    for (size_t i = 0; i < node->childCount(); ++i) CollectTexts(node->GetChild(i), out, seen);
}

}  // namespace

nlohmann::json Text::VisibleTexts(const Scene& scene) {
    // Starts as an object so that a scene without labels gives {} and not null. The seen map is
    // shared by the top-level nodes, so numbering runs on across them.
    nlohmann::json out = nlohmann::json::object();
    std::unordered_map<std::string, int> seen;
    for (size_t i = 0; i < scene.Root()->childCount(); ++i) CollectTexts(scene.Root()->GetChild(i), out, seen);
    return out;
}

ULVO_REGISTER_COMPONENT(Text)

}  // namespace ulvo
