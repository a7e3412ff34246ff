// The shadow copy of the main hero shown while the doppelganger skill runs: one random slash after another.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class Doppelganger_ULVO : public Component {
    ULVO_COMPONENT(Doppelganger_ULVO)
public:
    std::vector<Handle<SkeletonAnimation>> animList;  // the slash rigs
    std::vector<std::string> referenceAnimList;       // the slash animation of each rig

    static void DescribeFields(FieldList<Doppelganger_ULVO>& fields);

    // Registers the end-of-animation handler on every rig.
    void Init();
    // While the shadow is on and has rigs: hides all rigs and plays one chosen at random, once.
    void DriveDoppelgangerAnimation();
    // Switches the shadow on (and starts its slashes) or off.
    void SetShown(bool shown);
    // True while the shadow's object is switched on.
    bool IsShown() const;

private:
    void OnSlashEnd();
};

}  // namespace ulvo
