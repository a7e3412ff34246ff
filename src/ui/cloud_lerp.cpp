/*
 * Moves a cloud along level legs from startX to endX. Start draws the first leg, Update advances
 * it through EasedLeg's Step, and Step calls NewLeg again when a looping leg is over.
 */
#include "ui/cloud_lerp.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(CloudLerp)

void CloudLerp::DescribeFields(FieldList<CloudLerp>& f) {
    f("startX", &CloudLerp::startX);
    f("endX", &CloudLerp::endX);
    f("minY", &CloudLerp::minY);
    f("maxY", &CloudLerp::maxY);
    DescribeLegFields(f);
}

void CloudLerp::NewLeg() {
    // Step adds to this time and leaves the reset to the new leg.
    elapsedTime = 0;
    realDuration = Random::Range(minDuration, maxDuration);
    // One height serves both ends, which keeps the leg horizontal.
    const float y = Random::Range(minY, maxY);
    const float z = transform().position().z;
    realStartPos = {startX, y, z};
    realEndPos = {endX, y, z};
}

void CloudLerp::Start() { NewLeg(); }

void CloudLerp::Update() {
    Step(transform(), Time::deltaTime(), [this] { NewLeg(); });
}

}  // namespace ulvo
