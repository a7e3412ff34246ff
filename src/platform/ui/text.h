// A UI text label: size, colour, alignment, wrapping and rich-text colour tags.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component_type.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/text_layout.h"

namespace ulvo {

class Scene;

// Font sizes are in the node's local units (reference pixels on a screen-space canvas). The layout
// of the lines is kept until the text, size, width or style changes, and the renderer keeps each
// rendered run, so an unchanged label is never rasterised again.
class Text : public Graphic {
    ULVO_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines to fit the rectangle's width
    bool richText = true;  // read <color=…> tags
    bool bold = false;
    float lineSpacing = 1;
    // Shrink to fit: a text too large for the rectangle is drawn at the largest size from
    // fontSize down to minFontSize that fits it (wrapped text by height, unwrapped by width too).
    bool bestFit = false;
    int minFontSize = 10;
    // An outline of outlineWidth local units around every glyph, drawn under the text.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;

    static void DescribeFields(FieldList<Text>& f);

    // Sizes the text wants in local units: the widest line unwrapped, and the height when wrapped
    // at wrapWidth (≤ 0: unwrapped).
    float PreferredWidth();
    float PreferredHeight(float wrapWidth);

    void Draw(const UiDrawContext& ctx, const UiNodeGeometry& geometry) override;
    // The pixel size Draw uses for a rectangle of w × h pixels at pixelScale: fontSize scaled, or
    // with bestFit the largest that fits, never below minFontSize scaled.
    int FittedPixelSize(float w, float h, float pixelScale, Renderer* renderer);

    // Every label on an active object with the component enabled, keyed by its node path; a
    // repeated path gets "#2", "#3"… in scene order. Values are the texts as set (tags included).
    static nlohmann::json VisibleTexts(const Scene& scene);

private:
    const TextBlock& Layout(int pixelSize, float wrapWidth, Renderer* renderer);

    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        float wrapWidth = 0;
        bool richText = true, bold = false;
        float lineSpacing = 1;
        Color color;
        bool rendererMeasured = false;
        bool operator==(const LayoutKey&) const = default;
    };
    // A few layouts kept at once: drawing and the two preferred sizes ask for different ones.
    struct CachedLayout {
        LayoutKey key;
        TextBlock block;
        bool used = false;
    };
    CachedLayout cache_[3];
    int nextSlot_ = 0;
    // The last fit, kept until the text, style or rectangle changes.
    struct FitKey {
        LayoutKey layout;
        float w = 0, h = 0;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    int fitted_ = 0;
};

}  // namespace ulvo
