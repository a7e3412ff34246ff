// Root of a UI tree: its reference resolution, how it maps to the screen and its drawing order.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/enum_names.h"
#include "platform/core/vector_math.h"

namespace ulvo {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // laid out at the reference resolution, scaled uniformly into the viewport
    WorldSpace,          // placed by its Transform in the world and seen through the main camera
};
// "ScreenSpace" is read as the overlay too.
inline constexpr EnumNames<CanvasRenderMode, 3> kCanvasRenderModeNames(std::array<EnumEntry<CanvasRenderMode>, 3>{{
    {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpace"},
    {CanvasRenderMode::WorldSpace, "WorldSpace"},
}});
constexpr const auto& EnumNamesOf(CanvasRenderMode) { return kCanvasRenderModeNames; }

// A screen-space canvas is sized to the viewport in reference units (1080×1920 for a 9:16 viewport)
// and its Transform is set so that world space below it is screen space: position() of any node is
// its pivot in screen pixels (origin bottom-left). A world-space canvas keeps its own Transform and
// RectTransform size. Canvases draw after the world, in ascending sortingOrder; a Canvas nested in
// another canvas's tree is drawn as part of that tree.
class Canvas : public Component {
    ULVO_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    static void DescribeFields(FieldList<Canvas>& f);

    // Screen pixels per reference unit (screen space), as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // Canvas world point to screen space, and a screen point to the canvas plane in world space.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // Screen pixels per world unit of this canvas (1 for screen space).
    float ScreenPixelsPerWorldUnit() const;

    // The canvas whose tree holds node (the topmost one); null when none.
    static Canvas* Of(const class GameObject* node);

    // Layout side: sizes the root for the current viewport.
    void PrepareRoot();

private:
    float scaleFactor_ = 1;
};

}  // namespace ulvo
