// Which floating number a hit joins: fast hits show as fewer, larger numbers that rise apart.
#pragma once

#include "platform/core/object.h"

namespace ulvo {

class GameObject;

// One kind of floating number (taps, critical taps, the shadow's strikes). A hit that lands within
// MERGE_SECONDS of the number of its kind shown last, while that number still rises, adds to it:
// taps at five a second and the shadow's ten strikes a second then read as two numbers a
// second instead of one stacked column, each rising from the Part's spawn point in its own time.
class NumberMerge {
public:
    static constexpr double MERGE_SECONDS = 0.5;

    // The number this hit adds to at game time now, or null when it takes a number of its own.
    GameObject* Joinable(double now) const;
    // A number of this kind was shown at now.
    void Shown(GameObject* number, double now);

private:
    Handle<GameObject> last_;
    double shownAt_ = 0;
};

}  // namespace ulvo
