// One-coordinate setters for scene objects' world positions.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/game_object.h"

namespace ulvo {

class Text;

class TransformExtensions {
public:
    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(Transform& t, float x);
    static void SetY(Transform& t, float y);
    static void SetZ(Transform& t, float z);
    // World position = origin.
    static void ResetPosition(Transform& t);
    // Sets the label's text, then shows its element when autoActive is true and hides it when
    // false. Labels on screen-space and world-space canvases alike.
    static void ChangeText(Text* label, const std::string& text, bool autoActive);
    // The same, setting the colour before the visibility.
    static void ChangeText(Text* label, const std::string& text, Color color, bool autoActive);
};

}  // namespace ulvo
