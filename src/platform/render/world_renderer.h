// Draws the world's sprites through the main camera: far first, then scene order.
#pragma once

#include <vector>

namespace ulvo {

class Camera;
class Renderer;
class Scene;
class SpriteRenderer;

class WorldRenderer {
public:
    // Draws every active, enabled SpriteRenderer of the scene as camera sees it.
    void Draw(Scene& scene, const Camera& camera, Renderer& renderer);

    // The sprites in the order Draw paints them (lower sortingOrder, then larger depth along the
    // camera's forward, then scene order); exposed for tests.
    std::vector<SpriteRenderer*> DrawOrder(Scene& scene, const Camera& camera);

private:
    struct Entry {
        int order;
        float depth;
        int index;
        SpriteRenderer* sprite;
    };
    std::vector<Entry> entries_;
    std::vector<SpriteRenderer*> found_;
};

}  // namespace ulvo
