/*
 * Moves a node between two points in timed legs. Start corrects the duration limits and prepares
 * the first leg; Update then hands each frame to the inherited Step, with a callback that prepares
 * another leg. NewLeg resets the clock, picks a duration and, when asked, sets both end points in
 * the inherited leg state.
 */
#include "ui/lerp_movement.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LerpMovement)

void LerpMovement::DescribeFields(FieldList<LerpMovement>& f) {
    f("advancedOption", &LerpMovement::advancedOption);
    f("startPosition", &LerpMovement::startPosition);
    f("endPosition", &LerpMovement::endPosition);
    f("randomStartX", &LerpMovement::randomStartX);
    f("startX", &LerpMovement::startX);
    f("minStartX", &LerpMovement::minStartX);
    f("maxStartX", &LerpMovement::maxStartX);
    f("randomStartY", &LerpMovement::randomStartY);
    f("startY", &LerpMovement::startY);
    f("minStartY", &LerpMovement::minStartY);
    f("maxStartY", &LerpMovement::maxStartY);
    f("randomStartZ", &LerpMovement::randomStartZ);
    f("startZ", &LerpMovement::startZ);
    f("minStartZ", &LerpMovement::minStartZ);
    f("maxStartZ", &LerpMovement::maxStartZ);
    f("randomEndX", &LerpMovement::randomEndX);
    f("endX", &LerpMovement::endX);
    f("minEndX", &LerpMovement::minEndX);
    f("maxEndX", &LerpMovement::maxEndX);
    f("randomEndY", &LerpMovement::randomEndY);
    f("endY", &LerpMovement::endY);
    f("minEndY", &LerpMovement::minEndY);
    f("maxEndY", &LerpMovement::maxEndY);
    f("randomEndZ", &LerpMovement::randomEndZ);
    f("endZ", &LerpMovement::endZ);
    f("minEndZ", &LerpMovement::minEndZ);
    f("maxEndZ", &LerpMovement::maxEndZ);
    f("chooseBetween2Constant", &LerpMovement::chooseBetween2Constant);
    f("duration", &LerpMovement::duration);
    DescribeLegFields(f);
}

void LerpMovement::ValidateSettings() {
    constexpr float kSmallest = 0.001f;
    // The maximum is raised first because std::clamp needs its lower bound not to exceed the upper
    // one. A minimum of 3 with a maximum of 2 becomes 2; a maximum of 0 makes both 0.001.
    maxDuration = std::max(maxDuration, kSmallest);
    minDuration = std::clamp(minDuration, kSmallest, maxDuration);
}

// Decides one coordinate by itself, so a point can have a random X and still keep its fixed Y and
// Z.
float LerpMovement::Axis(bool random, float fixed, float min, float max) {
    return random ? Random::Range(min, max) : fixed;
}

void LerpMovement::NewLeg(bool drawPoints) {
    elapsedTime = 0;
    realDuration = chooseBetween2Constant ? Random::Range(minDuration, maxDuration) : duration;
    // The clock and duration are renewed for each leg, but the end points stay as they are when
    // drawPoints is false.
    if (!drawPoints) return;
    if (!advancedOption) {
        realStartPos = startPosition;
        realEndPos = endPosition;
        return;
    }
    realStartPos = {Axis(randomStartX, startX, minStartX, maxStartX), Axis(randomStartY, startY, minStartY, maxStartY),
                    Axis(randomStartZ, startZ, minStartZ, maxStartZ)};
    realEndPos = {Axis(randomEndX, endX, minEndX, maxEndX), Axis(randomEndY, endY, minEndY, maxEndY),
                  Axis(randomEndZ, endZ, minEndZ, maxEndZ)};
}

void LerpMovement::Start() {
    // The settings as the layout gave them are first seen here.
    ValidateSettings();
    NewLeg(true);
}

void LerpMovement::Update() {
    // Simple mode has fixed points, so only advanced mode draws new ones here. Start passes true
    // because the points must be set once in either mode.
    Step(transform(), Time::deltaTime(), [this] { NewLeg(advancedOption); });
}

}  // namespace ulvo
