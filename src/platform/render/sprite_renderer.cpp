// A picture placed in the world.
#include "platform/render/sprite_renderer.h"

namespace ulvo {

// Pairs each field with its name through a member pointer; a field added to the class is not
// described until it gets a line here.
void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("size", &SpriteRenderer::size);
    f("color", &SpriteRenderer::color);
    f("flipX", &SpriteRenderer::flipX);
    f("flipY", &SpriteRenderer::flipY);
    f("pivot", &SpriteRenderer::pivot);
    f("sortingOrder", &SpriteRenderer::sortingOrder);
}

ULVO_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace ulvo
