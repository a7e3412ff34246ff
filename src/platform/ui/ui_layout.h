// The layout pass: rectangles from anchors, content-size fitting and layout groups, top down.
#pragma once

#include "platform/ui/rect_transform.h"

namespace ulvo {

class Canvas;
class GameObject;

class UiLayout {
public:
    // Lays out a canvas's whole tree for the current viewport.
    static void LayoutCanvas(Canvas& canvas);
    // Lays out node and its subtree inside parentRect (the parent's local rectangle). Inactive
    // subtrees are skipped.
    static void LayoutSubtree(GameObject* node, const Rect& parentRect);

    // The size a node asks for on an axis (0 = x, 1 = y), minimum or preferred: a LayoutElement's
    // value when set, else its layout group's size, else its text's size (heights wrapped at
    // widthHint, or at the node's last width when widthHint < 0), else — preferred only — the
    // node's own current size.
    static float GetSize(GameObject* node, int axis, bool minimum, float widthHint = -1);
};

}  // namespace ulvo
