// A UI picture (or a plain coloured box when it has no sprite), optionally filled in part.
#pragma once

#include <string>

#include "platform/core/component_type.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"

namespace ulvo {

class Image : public Graphic {
    ULVO_COMPONENT(Image)
public:
    std::string sprite;  // picture asset path without extension; empty: a plain box
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;       // 0..1 of the picture shown by a fill
    int fillOrigin = 0;         // see platform/ui/image_fill.h
    bool fillClockwise = true;  // radial fills

    // Shown instead of sprite while not empty (a disabled button's look).
    std::string overrideSprite;

    static void DescribeFields(FieldList<Image>& f);

    void Draw(const UiDrawContext& ctx, const UiNodeGeometry& geometry) override;

private:
    void DrawPart(Renderer& r, const Texture* tex, Color c, const UiNodeGeometry& g, Vec2 min, Vec2 max);
    void DrawRadial(Renderer& r, const Texture* tex, Color c, const UiNodeGeometry& g);
};

}  // namespace ulvo
