/*
 * Shakes a camera by moving its transform each frame and putting it back when the time is up.
 * Shake only picks the duration and starts the task; ShakeFor does the moving.
 */
#include "ui/camera_shake.h"

#include "platform/anim/curve_field.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(CameraShake)

void CameraShake::DescribeFields(FieldList<CameraShake>& f) {
    f("defaultDuration", &CameraShake::defaultDuration);
    f("shakeCurve", &CameraShake::shakeCurve);
    f("startPos", &CameraShake::startPos);
}

CameraShake* CameraShake::OnMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraShake>() : nullptr;
}

void CameraShake::Shake(float duration) { StartTask(ShakeFor(duration > 0 ? duration : defaultDuration)); }

Task CameraShake::ShakeFor(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        // Elapsed time stays below duration here, so the curve is read from 0 up to just under 1:
        // 0.5 s into a 2 s shake reads it at 0.25.
        const float strength = shakeCurve.Evaluate(elapsed / duration);
        // Offsets are taken from startPos and not from the current position, so they do not add up
        // into a drift.
        transform().SetPosition(startPos + Random::insideUnitSphere() * strength);
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    transform().SetPosition(startPos);
}

}  // namespace ulvo
