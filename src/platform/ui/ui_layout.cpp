// The layout pass.
#include "platform/ui/ui_layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace ulvo {
namespace {

LayoutGroup* ActiveGroup(const GameObject* node) {
    auto* g = node->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Turns the wanted size into a sizeDelta, which is the size beyond the anchors' span. In a parent
// 400 wide, anchors 0.25 to 0.75 span 200, so a wanted width of 260 gives a sizeDelta of 60.
void ApplyFitter(GameObject* node, RectTransform& rt, const Rect& parent) {
    auto* fitter = node->GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    float width = -1;
    if (fitter->horizontalFit != FitMode::Unconstrained) {
        width = UiLayout::GetSize(node, 0, fitter->horizontalFit == FitMode::MinSize);
        rt.sizeDelta.x = width - (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
    }
    if (fitter->verticalFit != FitMode::Unconstrained) {
        // The width is not fitted (still -1), so it is worked out from the anchors. The height
        // below needs this pass's width for wrapping; the node's last size may be out of date.
        if (width < 0) width = (rt.anchorMax.x - rt.anchorMin.x) * parent.width + rt.sizeDelta.x;
        const float height = UiLayout::GetSize(node, 1, fitter->verticalFit == FitMode::MinSize, width);
        rt.sizeDelta.y = height - (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
    }
}

void LayoutChildren(GameObject* node, const Rect& own) {
    for (size_t i = 0; i < node->childCount(); ++i) UiLayout::LayoutSubtree(node->GetChild(i), own);
    // Runs after the children, because the clamp depends on the content's size from this pass.
    if (auto* scroll = node->GetComponent<ScrollRect>(); scroll && scroll->enabled()) scroll->ClampContent();
}

}  // namespace

void UiLayout::LayoutCanvas(Canvas& canvas) {
    GameObject* node = canvas.gameObject();
    canvas.PrepareRoot();
    auto* rt = node->GetComponent<RectTransform>();
    // Read after PrepareRoot, so that the children get the root rectangle as prepared for this
    // pass. A canvas without a RectTransform hands them an empty one.
    const Rect own = rt ? rt->rect() : Rect{};
    if (LayoutGroup* group = ActiveGroup(node); group && rt) group->Arrange(own);
    LayoutChildren(node, own);
}

void UiLayout::LayoutSubtree(GameObject* node, const Rect& parentRect) {
    if (!node->activeSelf()) return;
    // A node without a RectTransform passes its parent's rectangle on to its children.
    Rect own = parentRect;
    if (auto* rt = node->GetComponent<RectTransform>()) {
        // The order matters: the fitter changes sizeDelta before ApplyLayout computes the
        // rectangle, and the group arranges the children in that rectangle before they are laid
        // out themselves.
        ApplyFitter(node, *rt, parentRect);
        own = rt->ApplyLayout(parentRect);
        if (LayoutGroup* group = ActiveGroup(node)) group->Arrange(own);
    }
    LayoutChildren(node, own);
}

float UiLayout::GetSize(GameObject* node, int axis, bool minimum, float widthHint) {
    if (!node || !node->activeSelf()) return 0;
    if (auto* le = node->GetComponent<LayoutElement>(); le && le->enabled()) {
        const float v =
            axis == 0 ? (minimum ? le->minWidth : le->preferredWidth) : (minimum ? le->minHeight : le->preferredHeight);
        // A negative value means unset and falls through to the next source; 0 is a real answer.
        if (v >= 0) return v;
    }
    if (LayoutGroup* group = ActiveGroup(node)) return group->CalculateSize(axis, minimum);
    auto* rt = node->GetComponent<RectTransform>();
    if (auto* text = node->GetComponent<Text>(); text && text->enabled()) {
        // Text has no minimum size of its own, so only a LayoutElement or a layout group on the
        // node can give it one.
        if (minimum) return 0;
        if (axis == 0) return text->PreferredWidth();
        const float width = widthHint >= 0 ? widthHint : (rt ? rt->LastSize().x : 0);
        return text->PreferredHeight(width);
    }
    if (minimum || !rt) return 0;
    return axis == 0 ? rt->LastSize().x : rt->LastSize().y;
}

}  // namespace ulvo
