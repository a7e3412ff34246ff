// A UI text label: size, colour, alignment, wrapping and rich-text colour tags.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
    bool wrap = true;          // break lines to fit the rectangle's width
    bool richText = true;      // read <color=…> tags
    bool bold = false;
    float lineSpacing = 1;

    static void DescribeFields(FieldList<Text>& f);

    // Sizes the text wants in local units: the widest line unwrapped, and the height when wrapped
    // at wrapWidth (≤ 0: unwrapped).
    float PreferredWidth();
    float PreferredHeight(float wrapWidth);

    void Draw(const UiDrawContext& ctx, const UiNodeGeometry& geometry) override;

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
};

}  // namespace ulvo
