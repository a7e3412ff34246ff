// The legendary summon effect: a full-screen background, the hero's picture and particles,
// shown in the modal window for two seconds when a legendary hero is summoned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/image.h"

namespace ulvo {

class LegendarySummonEffect : public Component {
    ULVO_COMPONENT(LegendarySummonEffect)
public:
    static constexpr float SHOW_SECONDS = 2.0f;

    Handle<Image> summonBackground;
    Handle<Image> character;
    Handle<Animator> particlesAnim;
    Handle<Animator> imageAnim;
    std::vector<std::string> backgroundList;  // pictures by legendary hero id − 1
    std::vector<std::string> characterList;

    static void DescribeFields(FieldList<LegendarySummonEffect>& fields);

    // Shows the pictures of the legendary hero heroId and plays the effect; after SHOW_SECONDS
    // hides the effect and the modal window. An id without pictures keeps the last ones shown.
    Task AsyncShow(int32_t heroId);
};

}  // namespace ulvo
