// The demo scenes.
#include "app/demo_registry.h"

#include <array>

#include "app/engine_demo.h"
#include "app/game_scene.h"

namespace ulvo {
namespace {

struct Demo {
    std::string_view name;
    DemoRegistry::Builder build;
};

// Names() lists the demos in this order. The array's size is spelled out, so a new row needs a
// larger number too.
constexpr std::array<Demo, 2> kDemos{{{"game", &GameScene::Build}, {"engine", &EngineDemo::Build}}};

}  // namespace

DemoRegistry::Builder DemoRegistry::Find(std::string_view name) {
    for (const Demo& d : kDemos)
        if (d.name == name) return d.build;
    // GameApp::Run tests for this null and prints the known names.
    return nullptr;
}

std::vector<std::string> DemoRegistry::Names() {
    std::vector<std::string> names;
    for (const Demo& d : kDemos) names.emplace_back(d.name);
    return names;
}

}  // namespace ulvo
