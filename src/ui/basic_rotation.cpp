/*
 * Spins an object by adding a small angle to its local rotation on each update.
 */
#include "ui/basic_rotation.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(BasicRotation)

void BasicRotation::DescribeFields(FieldList<BasicRotation>& f) {
    f("m_RotationPower", &BasicRotation::m_RotationPower);
    f("m_OtherDirection", &BasicRotation::m_OtherDirection);
}

void BasicRotation::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 5 degrees per
    // second over 0.02 s is 0.1 degrees.
    const float step = m_RotationPower * Time::deltaTime();
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + (m_OtherDirection ? -step : step));
}

}  // namespace ulvo
