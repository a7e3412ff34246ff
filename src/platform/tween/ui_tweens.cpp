/*
 * Animates a rectangle's size or anchored position by giving Tween::To a getter and a setter that
 * share the captured rect pointer; a null rect yields an empty TweenRef and starts nothing.
 */
#include "platform/tween/ui_tweens.h"

namespace ulvo {

TweenRef UiTweens::Size(RectTransform* rect, Vec2 end, float duration) {
    if (!rect) return {};
    return Tween::To<Vec2>(
        rect, [rect] { return rect->sizeDelta; }, [rect](Vec2 v) { rect->sizeDelta = v; }, end, duration);
}

TweenRef UiTweens::AnchorPos(RectTransform* rect, Vec2 end, float duration) {
    if (!rect) return {};
    return Tween::To<Vec2>(
        rect, [rect] { return rect->anchoredPosition; }, [rect](Vec2 v) { rect->anchoredPosition = v; }, end, duration);
}

}  // namespace ulvo
