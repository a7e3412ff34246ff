// One-coordinate setters for scene objects' world positions.
#pragma once

#include "platform/core/game_object.h"

namespace ulvo {

class TransformExtensions {
public:
    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(Transform& t, float x);
    static void SetY(Transform& t, float y);
    static void SetZ(Transform& t, float z);
    // World position = origin.
    static void ResetPosition(Transform& t);
};

}  // namespace ulvo
