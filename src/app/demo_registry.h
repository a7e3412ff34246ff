// The demo scenes `ulvo --demo NAME` can play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

class Scene;

class DemoRegistry {
public:
    // Builds the demo named name in scene; false (logged) when it cannot.
    using Builder = bool (*)(Scene& scene);
    // The builder of a demo, or null for an unknown name.
    static Builder Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace ulvo
