/*
 * Remembers the floating number shown last and its time, so that a quick next hit can be added to
 * it.
 */
#include "ui/number_merge.h"

#include "platform/core/game_object.h"

namespace ulvo {

GameObject* NumberMerge::Joinable(double now) const {
    GameObject* last = last_.Get();
    // A number shown at 10.0 still takes a hit at 10.4 but not at 10.5. Joinable leaves shownAt_
    // alone, so joining does not extend the time.
    if (!last || !last->activeInHierarchy() || now - shownAt_ >= MERGE_SECONDS) return nullptr;
    return last;
}

void NumberMerge::Shown(GameObject* number, double now) {
    last_ = number;
    shownAt_ = now;
}

}  // namespace ulvo
