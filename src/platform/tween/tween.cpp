/*
 * Turns requests on a scene object into tweens of the installed manager. Each transform helper
 * builds a getter and a setter around the object's Transform and passes the object itself as the
 * target; the manager reads the getter when the tween starts and calls the setter as it steps. The
 * lambdas hold a bare Transform pointer, so they rely on the manager checking the target before it
 * uses them.
 */
#include "platform/tween/tween.h"

#include "platform/core/platform_log.h"

namespace ulvo {

TweenManager* Tween::Manager() {
    TweenManager* m = TweenManager::Installed();
    // One flag serves all helpers, so a run without a manager logs a single warning however many
    // tweens are requested.
    static bool warned = false;
    if (!m && !warned) {
        warned = true;
        PlatformLog::Write(LogSeverity::Warning, "tween requested but no TweenManager is installed; ignored");
    }
    return m;
}

TweenRef Tween::Move(GameObject* object, Vec3 end, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<Vec3>(
        object, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

TweenRef Tween::MoveX(GameObject* object, float end, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<float>(
        object, [t] { return t->position().x; },
        [t](float x) {
            // The position is read again at each write and only x is replaced, so a MoveY tween or
            // other code can change y and z meanwhile.
            Vec3 p = t->position();
            p.x = x;
            t->SetPosition(p);
        },
        end, duration);
}

TweenRef Tween::MoveY(GameObject* object, float end, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<float>(
        object, [t] { return t->position().y; },
        [t](float y) {
            // As in MoveX: only y is replaced, and x and z keep whatever they hold at this moment.
            Vec3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        end, duration);
}

TweenRef Tween::MoveLocal(GameObject* object, Vec3 end, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<Vec3>(
        object, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration);
}

TweenRef Tween::Scale(GameObject* object, Vec3 end, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<Vec3>(
        object, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

TweenRef Tween::Scale(GameObject* object, float end, float duration) {
    // Uses the same end on all three axes, z included; the null check is left to the Vec3
    // overload.
    return Scale(object, Vec3{end, end, end}, duration);
}

TweenRef Tween::Rotate(GameObject* object, float endDegrees, float duration) {
    if (!object) return {};
    Transform* t = &object->transform;
    return To<float>(
        object, [t] { return t->localRotation(); }, [t](float d) { t->SetLocalRotation(d); }, endDegrees, duration);
}

TweenRef Tween::ShakePosition(GameObject* object, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    // A null object skips Manager(), so it does not use up the one warning. Shakes go to the
    // manager directly because To has no way to pass their parameters.
    TweenManager* m = object ? Manager() : nullptr;
    if (!m) return {};
    Transform* t = &object->transform;
    return m->Shake(
        object, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, duration, strength,
        vibrato, randomness, fadeOut);
}

TweenRef Tween::ShakeScale(GameObject* object, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    TweenManager* m = object ? Manager() : nullptr;
    if (!m) return {};
    Transform* t = &object->transform;
    return m->Shake(
        object, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, duration, strength, vibrato,
        randomness, fadeOut);
}

int Tween::Kill(const Object* target, bool complete) {
    // Asks for the installed manager without going through Manager(): stopping or querying tweens
    // when there is no manager is no cause for a warning, and simply finds none.
    TweenManager* m = TweenManager::Installed();
    return m ? m->Kill(target, complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Installed();
    return m && m->IsTweening(target);
}

}  // namespace ulvo
