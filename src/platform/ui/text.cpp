// A UI text label.
#include "platform/ui/text.h"

#include <cmath>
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
}

const TextBlock& Text::Layout(int pixelSize, float wrapWidth, Renderer* renderer) {
    LayoutKey key{text, pixelSize, wrapWidth, richText, bold, lineSpacing, color, renderer != nullptr};
    for (CachedLayout& c : cache_)
        if (c.used && c.key == key) return c.block;
    const std::vector<TextSegment> segments =
        richText ? RichText::Parse(text, color) : std::vector<TextSegment>{{text, color}};
    CachedLayout& slot = cache_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % 3;
    slot.block = TextLayout::Build(segments, pixelSize, FontStyle{bold}, wrapWidth, lineSpacing, renderer);
    slot.key = std::move(key);
    slot.used = true;
    return slot.block;
}

float Text::PreferredWidth() { return Layout(fontSize, 0, Renderer::Installed()).width; }

float Text::PreferredHeight(float wrapWidth) {
    return Layout(fontSize, wrap ? wrapWidth : 0, Renderer::Installed()).height();
}

void Text::Draw(const UiDrawContext& ctx, const UiNodeGeometry& g) {
    if (!ctx.renderer || text.empty()) return;
    const Color tinted = DrawColor(ctx);
    if (tinted.a <= 0) return;
    const int px = static_cast<int>(std::lround(fontSize * g.pixelScale));
    if (px < 1) return;
    const TextBlock& block = Layout(px, wrap ? g.bounds.w : 0, ctx.renderer);
    const float top = g.bounds.y + (g.bounds.h - block.height()) * VerticalFactor(alignment);
    const float hf = HorizontalFactor(alignment);
    const Color mul{tint().r, tint().g, tint().b, tint().a * ctx.alpha};
    const FontStyle style{bold};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        const float left = g.bounds.x + (g.bounds.w - line.width) * hf;
        const float y = top + block.lineHeight * static_cast<float>(i);
        for (const TextRun& run : line.runs) {
            const Color c{run.color.r * mul.r, run.color.g * mul.g, run.color.b * mul.b, run.color.a * mul.a};
            ctx.renderer->DrawText(run.text, px, style, c, {std::round(left + run.x), std::round(y)});
        }
    }
}

namespace {

void CollectTexts(const GameObject* node, nlohmann::json& out, std::unordered_map<std::string, int>& seen) {
    if (!node->activeInHierarchy()) return;
    for (const auto& c : node->components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->isActiveAndEnabled()) {
            std::string key = node->Path();
            const int n = ++seen[key];
            if (n > 1) key += "#" + std::to_string(n);
            out[key] = t->text;
        }
    for (size_t i = 0; i < node->childCount(); ++i) CollectTexts(node->GetChild(i), out, seen);
}

}  // namespace

nlohmann::json Text::VisibleTexts(const Scene& scene) {
    nlohmann::json out = nlohmann::json::object();
    std::unordered_map<std::string, int> seen;
    for (size_t i = 0; i < scene.Root()->childCount(); ++i) CollectTexts(scene.Root()->GetChild(i), out, seen);
    return out;
}

ULVO_REGISTER_COMPONENT(Text)

}  // namespace ulvo
