// Vector3: a plain 3D position of content data.
#pragma once

namespace ulvo {

// World units.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vector3&) const = default;
};

}  // namespace ulvo
