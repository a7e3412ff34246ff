// The world camera: an orthographic view of the battlefield and the screen/world conversions.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/render/ray.h"

namespace ulvo {

// Orthographic camera at its object's world position, looking along `forward`. The viewport (the
// whole Screen) shows 2 × orthographicSize world units from bottom to top. Screen points are in
// screen space (platform/input/input.h: pixels, origin bottom-left); their z is a distance in world
// units along `forward` from the camera.
class Camera : public Component {
    ULVO_COMPONENT(Camera)
public:
    float orthographicSize = 5;  // half the visible height, world units
    Vec3 forward{0, 0, 1};       // viewing direction; +z looks at the z = 0 plane from z < 0
    Color backgroundColor{0.1f, 0.12f, 0.16f, 1};
    int depth = 0;  // among several cameras, the lowest draws first

    static void DescribeFields(FieldList<Camera>& f);

    // The camera tagged "MainCamera" (else the first camera) on an active object of the active scene;
    // the result is cached until that camera is destroyed. Null when there is none.
    static Camera* main();

    // World units per viewport pixel.
    float UnitsPerPixel() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The ray from the camera's plane through the screen point, along forward.
    Ray ScreenPointToRay(Vec3 screen) const;

    // Right and up directions of the view (unit length), from forward.
    Vec3 Right() const;
    Vec3 Up() const;
};

}  // namespace ulvo
