// Tweens of UI rectangles (size, position) and of anything tinted by a `color` field
// (Image, Text, SpriteRenderer), as thin helpers over Tween::To.
#pragma once

#include "platform/core/color.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

// Each tween targets the component it changes, so Tween::Kill(component) stops it and
// Tween::Kill(its game object) too.
class UiTweens {
public:
    // sizeDelta to end (parent units); UI sizes usually also SetSnapping().
    static TweenRef Size(RectTransform* rect, Vec2 end, float duration);
    // anchoredPosition to end (parent units).
    static TweenRef AnchorPos(RectTransform* rect, Vec2 end, float duration);

    // Tint of any component with a public `Color color` (Image, Text, SpriteRenderer).
    template <typename C>
    static TweenRef Recolor(C* component, Color end, float duration) {
        if (!component) return {};
        return Tween::To<Color>(
            component, [component] { return component->color; }, [component](Color c) { component->color = c; }, end,
            duration);
    }
    // Only the alpha of that tint, leaving red, green and blue to others.
    template <typename C>
    static TweenRef Fade(C* component, float endAlpha, float duration) {
        if (!component) return {};
        return Tween::To<float>(
            component, [component] { return component->color.a; }, [component](float a) { component->color.a = a; },
            endAlpha, duration);
    }
};

}  // namespace ulvo
